/*
 * Turns an errno value into a German phrase that fits inside a longer message, grouping codes that
 * mean the same to a user. The caller passes the value in, so it should save errno before other
 * calls can overwrite it.
 */
#include "systemerror.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

QString systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return u"keine Berechtigung"_s;
    case ENOENT:
        return u"die Datei oder ein Ordner auf dem Weg dorthin fehlt"_s;
    case ENOTDIR:
        return u"ein Teil des Pfads ist kein Ordner"_s;
    case EISDIR:
        return u"das ist ein Ordner"_s;
    case ELOOP:
        return u"zu viele symbolische Verknüpfungen"_s;
    case ENAMETOOLONG:
        return u"der Name ist zu lang"_s;
    case EIO:
        return u"Ein-/Ausgabefehler des Datenträgers"_s;
    case EMFILE:
    case ENFILE:
        return u"zu viele offene Dateien"_s;
    case ENOMEM:
        return u"nicht genug Speicher"_s;
    case EROFS:
        return u"der Datenträger ist schreibgeschützt"_s;
    case ENOSPC:
        return u"kein Platz mehr auf dem Datenträger"_s;
    case ETXTBSY:
    case EBUSY:
        return u"die Datei ist belegt"_s;
    case ENXIO:
    case ENODEV:
        return u"das Gerät gibt es nicht"_s;
    // On Linux EAGAIN has this same value, so a separate case for it there would be a duplicate
    // and not compile.
    case EWOULDBLOCK:
        return u"die Datei ist gerade nicht bereit"_s;
    case ESTALE:
        return u"die Datei auf dem Netzlaufwerk ist nicht mehr gültig"_s;
    default:
        // No German words for it: the number, with the system's own words after it.
        return u"Systemfehler %1: %2"_s.arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}
