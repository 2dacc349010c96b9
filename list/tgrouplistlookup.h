#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QObject>

// How typing a key while a TGroupList has the focus finds a row.
class ZARVEL_LIST_EXPORT TGroupListLookUp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TLookUpMethod Method READ method WRITE setMethod)

public:
    // lmDirect: the first row whose sort-column text begins with the typed character.
    // lmIncremental: the typed characters so far, as one prefix.
    enum TLookUpMethod
    {
        lmNone,
        lmDirect,
        lmIncremental
    };
    Q_ENUM(TLookUpMethod)

    using QObject::QObject;

    TLookUpMethod method() const { return m_method; }
    void setMethod(TLookUpMethod method) { m_method = method; }

private:
    TLookUpMethod m_method = lmDirect;
};
