#pragma once

/// \file
/// TGroupListLookUp, the `LookUp` settings of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <QObject>

#include <memory>

namespace Zarvel {

/// How typing a key while a TGroupList has the focus finds a row (see TGroupList::lookUp()).
class ZARVEL_LIST_EXPORT TGroupListLookUp : public QObject
{
    Q_OBJECT
    /// How a typed character finds a row; lmDirect by default. See method().
    Q_PROPERTY(TLookUpMethod method READ method WRITE setMethod NOTIFY methodChanged)

public:
    /// How a typed character finds a row.
    enum TLookUpMethod
    {
        lmNone,   ///< Typing finds nothing.
        lmDirect, ///< The first row whose sort-column text begins with the typed character.
        /// The typed characters so far, as one prefix. The list looks up the typed character
        /// alone for now, as with lmDirect.
        lmIncremental
    };
    Q_ENUM(TLookUpMethod)

    /// Settings owned by \a parent, the list.
    explicit TGroupListLookUp(QObject *parent = nullptr);
    ~TGroupListLookUp() override;

    /// The lookup method.
    TLookUpMethod method() const;
    /// Sets the lookup method; it applies to the next key.
    void setMethod(TLookUpMethod method);

Q_SIGNALS:
    /// method changed.
    void methodChanged(Zarvel::TGroupListLookUp::TLookUpMethod method);

private:
    struct Private;
    // Behind a pointer, so a setting added later changes no user's layout.
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
