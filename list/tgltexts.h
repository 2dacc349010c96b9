#pragma once

/// \file
/// TGLTexts and TGLConstTexts, the texts of one node of a TGroupList, to write and to read.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <iterator>

class QDebug;

namespace Zarvel {

class GroupListStore;

/// The texts of one node of a TGroupList for reading only: what a `const` list, a `const` group
/// and a TGLTexts hand out to read. A copy refers to the same node; assigning one handle to another
/// makes it refer to the other's node. Valid while its node exists. Reads return copies; view()
/// reads the stored characters in place. Out-of-range at() and operator[] throw
/// ListError("Index out of bounds"); value() is the read that cannot fail. The texts of no node
/// (what TGroupList::nodeTexts(nullptr) gives, with a warning) are empty.
class ZARVEL_LIST_EXPORT TGLConstTexts
{
public:
    /// Walks the texts from index 0 up; dereferencing gives a copy of the text.
    class const_iterator
    {
    public:
        /// Each text is read as it is reached.
        using iterator_category = std::input_iterator_tag;
        /// What a text reads as.
        using value_type = QString;
        /// A distance between two indices.
        using difference_type = qsizetype;
        /// There is no pointer to a text: they are copies.
        using pointer = void;
        /// What dereferencing gives: a copy.
        using reference = QString;

        /// An iterator of no list; only for assigning to.
        const_iterator() = default;
        /// A copy of the text at the iterator.
        QString operator*() const;
        /// Steps to the next text.
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        /// Steps to the next text; returns the iterator as it was.
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_index;
            return was;
        }
        /// Whether both stand at the same index (of the same texts).
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_index == b.m_index;
        }

    private:
        friend class TGLConstTexts;
        const_iterator(const TGLConstTexts *texts, qsizetype index) : m_texts(texts), m_index(index) {}

        const TGLConstTexts *m_texts = nullptr;
        qsizetype m_index = 0;
    };
    /// Texts are only read through this handle.
    using iterator = const_iterator;
    /// What a text reads as.
    using value_type = QString;
    /// What counts and indices are.
    using size_type = qsizetype;

    /// The number of texts.
    qsizetype size() const;
    /// The number of texts, as size().
    qsizetype count() const { return size(); }
    /// The number of texts, as size().
    qsizetype length() const { return size(); }
    /// Whether the node has no texts.
    bool isEmpty() const { return size() == 0; }
    /// Whether the node has no texts, as isEmpty().
    bool empty() const { return isEmpty(); }

    /// A copy of text index; throws ListError("Index out of bounds") unless 0 <= index < size().
    QString at(qsizetype index) const;
    /// Text index, or defaultValue when there is none.
    QString value(qsizetype index, const QString &defaultValue = QString()) const;
    /// The stored characters of text index (empty when there is none) without a copy: valid until
    /// the next write to any text of the list, or Clear list.
    QAnyStringView view(qsizetype index) const;
    /// A copy of text index, as at(); const, so that assigning to it does not compile.
    const QString operator[](qsizetype index) const { return at(index); }
    /// A copy of text 0; throws ListError when there is none.
    QString first() const { return at(0); }
    /// A copy of the last text; throws ListError when there is none.
    QString last() const { return at(size() - 1); }
    /// As first().
    QString front() const { return first(); }
    /// As last().
    QString back() const { return last(); }

    /// Whether one of the texts equals text, compared with cs.
    bool contains(QStringView text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    /// The index of the first text from index from on that equals text exactly, or -1.
    qsizetype indexOf(QStringView text, qsizetype from = 0) const;
    /// All texts in one string, separator between each two.
    QString join(QStringView separator) const;
    /// All texts in one string, separator between each two.
    QString join(QChar separator) const { return join(QStringView(&separator, 1)); }
    /// Copies of length texts from pos on (all of the rest for -1), as QStringList::mid.
    QStringList mid(qsizetype pos, qsizetype length = -1) const;
    /// Copies of all texts.
    QStringList toStringList() const;
    /// Copies of all texts, as toStringList().
    operator QStringList() const { return toStringList(); }

    /// The first text, for range-for.
    const_iterator begin() const { return const_iterator(this, 0); }
    /// Past the last text.
    const_iterator end() const { return const_iterator(this, size()); }
    /// As begin().
    const_iterator cbegin() const { return begin(); }
    /// As end().
    const_iterator cend() const { return end(); }

    /// Whether a holds exactly the texts of b, in order.
    friend ZARVEL_LIST_EXPORT bool operator==(const TGLConstTexts &a, const QStringList &b);
    /// Whether both nodes hold the same texts, in order.
    friend ZARVEL_LIST_EXPORT bool operator==(const TGLConstTexts &a, const TGLConstTexts &b);

private:
    friend class GroupListStore; // hands them out
    friend class TGLTexts;       // writes through the same node
    TGLConstTexts(GroupListStore *store, PGLItem node) : m_store(store), m_node(node) {}
    void check() const;

    GroupListStore *m_store;
    PGLItem m_node;
};

/// The texts of one node of a TGroupList, kept packed in the storage of the list's content, for
/// reading and writing. The handle behaves like a reference to the node's text list: a copy refers
/// to the same node, assigning to it replaces the node's texts. Everything TGLConstTexts reads, it
/// reads too (and it converts to one). Writes go through the content, which keeps its lookup and
/// sort keys current and tells every list that shows it. Out-of-range replace() and operator[]
/// throw ListError("Index out of bounds"). The texts of no node (what
/// TGroupList::nodeTexts(nullptr) and an out-of-range TListGroup::rowTextsAt() give, with a
/// warning) are empty and ignore writes.
///
/// It reads like a QStringList:
/// \code
/// Zarvel::TGLTexts texts = list->nodeTexts(row);
/// texts << u"Aufgabenmodul"_s << u"01.10.2008"_s; // appends
/// texts[1] = u"02.10.2008"_s;                     // replaces text 1
/// const QString name = texts.value(0);            // "Aufgabenmodul"
/// \endcode
class ZARVEL_LIST_EXPORT TGLTexts : public TGLConstTexts
{
public:
    /// What operator[] gives on a writable handle: reads as the text, assigning replaces it.
    class Reference
    {
    public:
        /// A second reference to the same text.
        Reference(const Reference &) = default;
        /// Replaces the text; throws ListError("Index out of bounds") when there is none at the index.
        Reference &operator=(const QString &text);
        /// Replaces the text by other's text (a copy of the text, not of the reference).
        Reference &operator=(const Reference &other) { return *this = other.toString(); }
        /// A copy of the text.
        operator QString() const { return toString(); }
        /// A copy of the text; throws ListError("Index out of bounds") when there is none.
        QString toString() const;
        /// Whether the text is empty; throws ListError when there is none.
        bool isEmpty() const;
        /// The length of the text in UTF-16 code units; throws ListError when there is none.
        qsizetype size() const;
        /// Empties the text, as QString::clear() would.
        void clear() { *this = QString(); }

        /// Whether the text equals b.
        friend bool operator==(const Reference &a, const QString &b) { return a.view() == QAnyStringView(b); }
        /// Whether both texts are equal.
        friend bool operator==(const Reference &a, const Reference &b) { return a.view() == b.view(); }

    private:
        friend class TGLTexts;
        Reference(GroupListStore *store, PGLItem node, qsizetype index)
            : m_store(store), m_node(node), m_index(index)
        {}
        TGLTexts texts() const;
        QAnyStringView view() const;

        GroupListStore *m_store;
        PGLItem m_node;
        qsizetype m_index;
    };

    /// A second handle of the same node.
    TGLTexts(const TGLTexts &) = default;
    /// Both replace the node's texts (other's node keeps its own); this one by copies of other's.
    TGLTexts &operator=(const TGLTexts &other);
    /// Replaces the node's texts by copies of other's (other's node keeps its own).
    TGLTexts &operator=(const TGLConstTexts &other);
    /// Replaces the node's texts by texts.
    TGLTexts &operator=(const QStringList &texts);

    using TGLConstTexts::operator[];
    /// Text index, for reading and replacing; the index is checked when the reference is used.
    Reference operator[](qsizetype index) { return Reference(m_store, m_node, index); }

    /// Appends text as the last text of the node.
    void append(const QString &text);
    /// Appends texts, in their order.
    void append(const QStringList &texts);
    /// As append().
    void push_back(const QString &text) { append(text); }
    /// Appends text; returns this handle, so appends chain.
    TGLTexts &operator<<(const QString &text)
    {
        append(text);
        return *this;
    }
    /// Appends texts; returns this handle, so appends chain.
    TGLTexts &operator<<(const QStringList &texts)
    {
        append(texts);
        return *this;
    }
    /// Appends text, as operator<<().
    TGLTexts &operator+=(const QString &text) { return *this << text; }
    /// Appends texts, as operator<<().
    TGLTexts &operator+=(const QStringList &texts) { return *this << texts; }
    /// Replaces text index; throws ListError("Index out of bounds") unless 0 <= index < size().
    void replace(qsizetype index, const QString &text);
    /// Removes all texts of the node.
    void clear();

private:
    friend class GroupListStore; // hands them out
    TGLTexts(GroupListStore *store, PGLItem node) : TGLConstTexts(store, node) {}
};

/// Writes the texts to debug as a QStringList is written.
ZARVEL_LIST_EXPORT QDebug operator<<(QDebug debug, const TGLConstTexts &texts);

} // namespace Zarvel
