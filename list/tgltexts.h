#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <iterator>

class QDebug;
class TGroupList;

// The texts of one node of a TGroupList, kept packed in the list's own storage. The handle
// behaves like a reference to the node's text list: a copy refers to the same node, assigning
// to it replaces the node's texts. Valid while its node exists. Reads return copies; view()
// reads the stored characters in place. Writes go through the list, which keeps its lookup and
// sort keys current. Out-of-range at(), replace() and operator[] throw ListError("Index out of
// bounds").
class ZARVEL_LIST_EXPORT TGLTexts
{
public:
    // What operator[] gives on a writable handle: reads as the text, assigning replaces it.
    class Reference
    {
    public:
        Reference(const Reference &) = default;
        Reference &operator=(const QString &text);
        Reference &operator=(const Reference &other) { return *this = other.toString(); }
        operator QString() const { return toString(); }
        QString toString() const;
        bool isEmpty() const;
        qsizetype size() const;
        // Empties the text, as QString::clear() would.
        void clear() { *this = QString(); }

        friend bool operator==(const Reference &a, const QString &b) { return a.view() == QAnyStringView(b); }
        friend bool operator==(const Reference &a, const Reference &b) { return a.view() == b.view(); }

    private:
        friend class TGLTexts;
        Reference(TGroupList *list, PGLItem node, qsizetype index)
            : m_list(list), m_node(node), m_index(index)
        {}
        TGLTexts texts() const;
        QAnyStringView view() const;

        TGroupList *m_list;
        PGLItem m_node;
        qsizetype m_index;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QString;

        const_iterator() = default;
        QString operator*() const;
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_index;
            return was;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_index == b.m_index;
        }

    private:
        friend class TGLTexts;
        const_iterator(const TGLTexts *texts, qsizetype index) : m_texts(texts), m_index(index) {}

        const TGLTexts *m_texts = nullptr;
        qsizetype m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = QString;
    using size_type = qsizetype;

    TGLTexts(const TGLTexts &) = default;
    // Both replace the node's texts (other's node keeps its own).
    TGLTexts &operator=(const TGLTexts &other);
    TGLTexts &operator=(const QStringList &texts);

    qsizetype size() const;
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    QString at(qsizetype index) const;
    // Text index, or defaultValue when there is none.
    QString value(qsizetype index, const QString &defaultValue = QString()) const;
    // The stored characters of text index (empty when there is none) without a copy: valid until
    // the next write to any text of the list, or Clear list.
    QAnyStringView view(qsizetype index) const;
    QString operator[](qsizetype index) const { return at(index); }
    Reference operator[](qsizetype index) { return Reference(m_list, m_node, index); }
    QString first() const { return at(0); }
    QString last() const { return at(size() - 1); }
    QString front() const { return first(); }
    QString back() const { return last(); }

    bool contains(QStringView text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    qsizetype indexOf(QStringView text, qsizetype from = 0) const;
    QString join(QStringView separator) const;
    QString join(QChar separator) const { return join(QStringView(&separator, 1)); }
    // Copies of length texts from pos on (all of the rest for -1), as QStringList::mid.
    QStringList mid(qsizetype pos, qsizetype length = -1) const;
    QStringList toStringList() const;
    operator QStringList() const { return toStringList(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void append(const QString &text);
    void append(const QStringList &texts);
    void push_back(const QString &text) { append(text); }
    TGLTexts &operator<<(const QString &text)
    {
        append(text);
        return *this;
    }
    TGLTexts &operator<<(const QStringList &texts)
    {
        append(texts);
        return *this;
    }
    TGLTexts &operator+=(const QString &text) { return *this << text; }
    TGLTexts &operator+=(const QStringList &texts) { return *this << texts; }
    void replace(qsizetype index, const QString &text);
    void clear();

    friend ZARVEL_LIST_EXPORT bool operator==(const TGLTexts &a, const QStringList &b);
    friend ZARVEL_LIST_EXPORT bool operator==(const TGLTexts &a, const TGLTexts &b);

private:
    friend class TGroupList;
    friend class TListGroup;
    TGLTexts(TGroupList *list, PGLItem node) : m_list(list), m_node(node) {}
    void check() const;

    TGroupList *m_list;
    PGLItem m_node;
};

ZARVEL_LIST_EXPORT QDebug operator<<(QDebug debug, const TGLTexts &texts);
