/*
 * Reads and writes the texts of one node through a handle that holds only a store and a node.
 * Reads take the node straight to GroupListNodeStore, while writes go through the GroupListStore.
 * The loops here are bounded by size(), which gives 0 for no node, so they never touch a null one.
 * Assigning another handle and clear() both end in the QStringList assignment.
 */
#include <zarvel/list/tgltexts.h>

#include "grouplistnodestore_p.h"
#include "groupliststore_p.h"
#include <zarvel/list/listerror.h>

#include <QDebug>

#include <algorithm>

namespace Zarvel {

using namespace Qt::StringLiterals;

namespace {
[[noreturn]] void outOfBounds()
{
    throw ListError(u"Index out of bounds"_s);
}
} // namespace

void TGLConstTexts::check() const
{
#ifndef NDEBUG
    m_store->checkNode(m_node);
#endif
}

TGLTexts &TGLTexts::operator=(const TGLTexts &other)
{
    // The cast picks the TGLConstTexts overload; without it this operator would call itself
    // without end.
    return *this = static_cast<const TGLConstTexts &>(other);
}

TGLTexts &TGLTexts::operator=(const TGLConstTexts &other)
{
    // The texts are copied out before the store is written, so the write doesn't read from storage
    // it is changing. Assigning the texts of no node empties this one.
    if (other.m_node != m_node)
        *this = other.toStringList();
    return *this;
}

TGLTexts &TGLTexts::operator=(const QStringList &texts)
{
    check();
    // The texts of no node take no writes; the call that gave them has warned.
    if (!m_node)
        return *this;
    m_store->setTexts(m_node, texts);
    return *this;
}

qsizetype TGLConstTexts::size() const
{
    check();
    return m_node ? GroupListNodeStore::textCount(m_node) : 0;
}

QString TGLConstTexts::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        outOfBounds();
    return GroupListNodeStore::text(m_node, index).toString();
}

QString TGLConstTexts::value(qsizetype index, const QString &defaultValue) const
{
    if (index < 0 || index >= size())
        return defaultValue;
    return GroupListNodeStore::text(m_node, index).toString();
}

QAnyStringView TGLConstTexts::view(qsizetype index) const
{
    check();
    return m_node ? GroupListNodeStore::textOrEmpty(m_node, index) : QAnyStringView();
}

bool TGLConstTexts::contains(QStringView text, Qt::CaseSensitivity cs) const
{
    for (qsizetype i = 0, n = size(); i < n; ++i) {
        if (QAnyStringView::compare(GroupListNodeStore::text(m_node, i), text, cs) == 0)
            return true;
    }
    return false;
}

qsizetype TGLConstTexts::indexOf(QStringView text, qsizetype from) const
{
    // A negative from starts at 0; one at or past the end gives -1 without a comparison.
    for (qsizetype i = std::max<qsizetype>(from, 0), n = size(); i < n; ++i) {
        if (GroupListNodeStore::text(m_node, i) == text)
            return i;
    }
    return -1;
}

QString TGLConstTexts::join(QStringView separator) const
{
    QString joined;
    for (qsizetype i = 0, n = size(); i < n; ++i) {
        if (i > 0)
            joined += separator;
        joined += GroupListNodeStore::text(m_node, i).toString();
    }
    return joined;
}

QStringList TGLConstTexts::mid(qsizetype pos, qsizetype length) const
{
    const qsizetype n = size();
    const qsizetype from = std::clamp<qsizetype>(pos, 0, n);
    // With 5 texts, pos 3 and length 4 end at 7, cut to 5, giving two texts; pos -2 and length 4
    // give texts 0 and 1. The lower bound from keeps the count from going negative.
    const qsizetype to = length < 0 ? n : std::clamp<qsizetype>(pos + length, from, n);
    QStringList texts;
    texts.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        texts.append(GroupListNodeStore::text(m_node, i).toString());
    return texts;
}

QStringList TGLConstTexts::toStringList() const
{
    return mid(0);
}

void TGLTexts::append(const QString &text)
{
    check();
    if (!m_node)
        return;
    m_store->appendText(m_node, text);
}

void TGLTexts::append(const QStringList &texts)
{
    for (const QString &text : texts)
        append(text);
}

void TGLTexts::replace(qsizetype index, const QString &text)
{
    // Tested before the range, so a write to no node is ignored, where at() would throw.
    if (!m_node)
        return;
    if (index < 0 || index >= size())
        outOfBounds();
    m_store->replaceText(m_node, index, text);
}

void TGLTexts::clear()
{
    *this = QStringList();
}

bool operator==(const TGLConstTexts &a, const QStringList &b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (GroupListNodeStore::text(a.m_node, i) != QAnyStringView(b.at(i)))
            return false;
    }
    return true;
}

bool operator==(const TGLConstTexts &a, const TGLConstTexts &b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (GroupListNodeStore::text(a.m_node, i) != GroupListNodeStore::text(b.m_node, i))
            return false;
    }
    return true;
}

// The iterator points to the handle, not the node, so the handle must outlive it. Dereferencing
// end() throws through at().
QString TGLConstTexts::const_iterator::operator*() const
{
    return m_texts->at(m_index);
}

TGLTexts TGLTexts::Reference::texts() const
{
    return m_store->textsOf(m_node);
}

TGLTexts::Reference &TGLTexts::Reference::operator=(const QString &text)
{
    texts().replace(m_index, text);
    return *this;
}

QString TGLTexts::Reference::toString() const
{
    return texts().at(m_index);
}

QAnyStringView TGLTexts::Reference::view() const
{
    // The handle's view() gives an empty view for a missing text, so the range is tested here to
    // make isEmpty() and the comparisons throw.
    const TGLTexts t = texts();
    if (m_index < 0 || m_index >= t.size())
        outOfBounds();
    return t.view(m_index);
}

bool TGLTexts::Reference::isEmpty() const
{
    return view().isEmpty();
}

qsizetype TGLTexts::Reference::size() const
{
    // Counted on the QString, since a view's size depends on its encoding: "é" is one unit in
    // UTF-16 but two in UTF-8.
    return toString().size();
}

QDebug operator<<(QDebug debug, const TGLConstTexts &texts)
{
    return debug << texts.toStringList();
}

} // namespace Zarvel
