#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <random>

// Mutates a JSON document as a whole value at a time, where byte mutations rarely get past the
// parser: a number becomes one at the ends of what the reader takes or beyond them, a flag flips,
// a text becomes another text of the document or an odd one, a key or an element goes, an
// element comes back many times over. Returns an empty array for input that is not JSON.
class JsonMutator
{
public:
    explicit JsonMutator(unsigned seed) : m_random(seed) {}

    QByteArray mutate(const QByteArray &json)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError || doc.isNull())
            return QByteArray();
        const QJsonValue root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
        m_texts.clear();
        const int nodes = count(root);
        int target = pick(nodes);
        const QJsonValue changed = mutateAt(root, target);
        const QJsonDocument out =
            changed.isObject() ? QJsonDocument(changed.toObject()) : QJsonDocument(changed.toArray());
        return out.toJson(QJsonDocument::Compact);
    }

private:
    int pick(int n) { return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(m_random)); }

    // Values in the tree, in pre-order; gathers the document's texts on the way.
    int count(const QJsonValue &v)
    {
        int n = 1;
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                m_texts.append(it.key());
                n += count(it.value());
            }
        } else if (v.isArray()) {
            for (const QJsonValue &e : v.toArray())
                n += count(e);
        } else if (v.isString()) {
            m_texts.append(v.toString());
        }
        return n;
    }

    // Counts target down in pre-order and changes the value where it reaches 0.
    QJsonValue mutateAt(const QJsonValue &v, int &target)
    {
        if (target-- == 0)
            return changed(v);
        if (v.isObject()) {
            QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end() && target >= 0; ++it)
                *it = mutateAt(it.value(), target);
            return o;
        }
        if (v.isArray()) {
            QJsonArray a = v.toArray();
            for (qsizetype i = 0; i < a.size() && target >= 0; ++i)
                a[i] = mutateAt(a.at(i), target);
            return a;
        }
        return v;
    }

    QJsonValue changed(const QJsonValue &v)
    {
        static constexpr double numbers[] = {0,
                                             1,
                                             -1,
                                             2,
                                             16777215,
                                             -16777215,
                                             16777216,
                                             -16777216,
                                             2147483647,
                                             -2147483648.0,
                                             4294967296.0,
                                             0.5,
                                             1e300,
                                             -1e300};
        if (v.isDouble() || v.isNull())
            return numbers[pick(int(std::size(numbers)))];
        if (v.isBool())
            return !v.toBool();
        if (v.isString()) {
            switch (pick(4)) {
            case 0:
                return QString();
            case 1:
                return QString(pick(2) ? 5000 : 64, QChar(u'W'));
            default:
                return m_texts.isEmpty() ? QString() : m_texts.at(pick(int(m_texts.size())));
            }
        }
        if (v.isObject()) {
            QJsonObject o = v.toObject();
            if (o.isEmpty())
                return o;
            const QString key = o.keys().at(pick(int(o.size())));
            if (pick(2))
                o.remove(key);
            else if (!m_texts.isEmpty())
                o.insert(m_texts.at(pick(int(m_texts.size()))), o.value(key));
            return o;
        }
        QJsonArray a = v.toArray();
        if (a.isEmpty())
            return a;
        const qsizetype i = pick(int(a.size()));
        if (pick(2)) {
            a.removeAt(i);
        } else {
            static constexpr int copies[] = {1, 2, 10, 130};
            const QJsonValue element = a.at(i);
            for (int k = copies[pick(int(std::size(copies)))]; k > 0; --k)
                a.insert(i, element);
        }
        return a;
    }

    std::mt19937 m_random;
    QStringList m_texts;
};
