/*
 * Holds the list's lookup method and signals only when it really changes.
 */
#include <zarvel/list/tgrouplistlookup.h>

namespace Zarvel {

struct TGroupListLookUp::Private
{
    TLookUpMethod method = lmDirect;
};

TGroupListLookUp::TGroupListLookUp(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}

// Defined here because unique_ptr needs the complete Private to delete it.
TGroupListLookUp::~TGroupListLookUp() = default;

TGroupListLookUp::TLookUpMethod TGroupListLookUp::method() const
{
    return d->method;
}

void TGroupListLookUp::setMethod(TLookUpMethod method)
{
    if (d->method == method)
        return;
    // Stored before the signal, so a slot calling method() reads the new value.
    d->method = method;
    Q_EMIT methodChanged(method);
}

} // namespace Zarvel
