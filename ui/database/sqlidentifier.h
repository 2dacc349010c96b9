#pragma once

#include <QString>

// A table's or column's name as SQL text, for SQLite and PostgreSQL alike: in double quotes, a
// double quote in it doubled, so that no name can end the identifier and add SQL of its own.
inline QString quotedIdentifier(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
