#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <pwd.h>
#include <unistd.h>

// A throwaway PostgreSQL cluster in a temporary folder, reached only through a Unix socket in
// that folder (no TCP port). initdb refuses to run as root, so as root the cluster runs as the
// unprivileged "postgres" user the server package makes. The cluster stops when this object
// goes, and a watcher stops it as well should the test process end without that (a crash).
class PostgresCluster
{
public:
    PostgresCluster() = default;
    ~PostgresCluster() { stop(); }
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    // Makes and starts the cluster; false with *why when the server's programs or user are
    // missing or it does not start.
    bool start(QString *why)
    {
        const QString initdb = program(u"initdb"_qs);
        if (initdb.isEmpty()) {
            *why = QStringLiteral("no PostgreSQL server programs installed");
            return false;
        }
        if (!m_dir) {
            // In /tmp itself, whatever TMPDIR says: the server's user must reach the folder, and
            // a socket's path has room for about a hundred bytes.
            m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zpg-XXXXXX"));
            if (!m_dir->isValid()) {
                *why = QStringLiteral("no temporary folder");
                return false;
            }
            if (::geteuid() == 0) {
                const passwd *user = ::getpwnam("postgres");
                if (!user ||
                    ::chown(QFile::encodeName(m_dir->path()).constData(), user->pw_uid, user->pw_gid) != 0) {
                    *why = QStringLiteral("no postgres user to run the server as");
                    return false;
                }
            }
            if (!run(initdb,
                     {u"-D"_qs, dataDir(), u"-A"_qs, u"trust"_qs, u"-U"_qs, u"postgres"_qs, u"-E"_qs,
                      u"UTF8"_qs, u"--no-sync"_qs},
                     why))
                return false;
        }
        const QString options =
            QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off -c full_page_writes=off")
                .arg(m_dir->path());
        if (!run(program(u"pg_ctl"_qs),
                 {u"-D"_qs, dataDir(), u"-o"_qs, options, u"-l"_qs, m_dir->filePath(u"log"_qs), u"-w"_qs,
                  u"start"_qs},
                 why))
            return false;
        m_running = true;
        startWatcher();
        return true;
    }

    // Stops the server at once, as a crash or a pulled cable would.
    void kill()
    {
        QString why;
        if (m_running)
            run(program(u"pg_ctl"_qs), {u"-D"_qs, dataDir(), u"-m"_qs, u"immediate"_qs, u"-w"_qs, u"stop"_qs},
                &why);
        m_running = false;
    }

    void stop()
    {
        QString why;
        if (m_running)
            run(program(u"pg_ctl"_qs), {u"-D"_qs, dataDir(), u"-m"_qs, u"fast"_qs, u"-w"_qs, u"stop"_qs},
                &why);
        m_running = false;
    }

    // The database's URL, its socket folder as the host.
    QString url(const QString &query = QString()) const
    {
        QString url = QStringLiteral("postgresql:///postgres?host=%1&user=postgres").arg(m_dir->path());
        return query.isEmpty() ? url : url + u'&' + query;
    }
    QString socketDir() const { return m_dir->path(); }

private:
    QString dataDir() const { return m_dir->filePath(u"data"_qs); }

    static QString program(const QString &name)
    {
        QDir lib(u"/usr/lib/postgresql"_qs);
        QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
            const QString path = lib.filePath(*v + u"/bin/"_qs + name);
            if (QFileInfo(path).isExecutable())
                return path;
        }
        return QStandardPaths::findExecutable(name);
    }

    // Runs a server program, as the postgres user when we are root.
    bool run(const QString &command, QStringList arguments, QString *why) const
    {
        QString executable = command;
        if (::geteuid() == 0) {
            arguments.prepend(command);
            arguments = QStringList{u"-u"_qs, u"postgres"_qs, u"--"_qs} + arguments;
            executable = u"runuser"_qs;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_dir->path());
        process.start(executable, arguments);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            *why = executable + u' ' + arguments.join(u' ') + u": "_qs +
                   QString::fromLocal8Bit(process.readAll());
            return false;
        }
        return true;
    }

    // A shell that outlives us only as long as the server: once this process is gone, it
    // stops the server itself and removes its folder, which a crashed test leaves behind.
    void startWatcher() const
    {
        const QString stop =
            QStringLiteral("%1 -D '%2' -m immediate stop").arg(program(u"pg_ctl"_qs), dataDir());
        const QString asUser = ::geteuid() == 0 ? QStringLiteral("runuser -u postgres -- ") : QString();
        const QString script = QStringLiteral("exec >/dev/null 2>&1 </dev/null; while kill -0 %1 "
                                              "2>/dev/null; do sleep 1; done; %2%3; rm -rf '%4'")
                                   .arg(QString::number(::getpid()), asUser, stop, m_dir->path());
        QProcess::startDetached(u"sh"_qs, {u"-c"_qs, script});
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_running = false;
};
