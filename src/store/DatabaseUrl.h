#pragma once

#include <QString>
#include <optional>

/// Where a school's server database is: postgresql://user[:password]@host[:port]/name.
/// Without a password in it, the driver takes one from ~/.pgpass or PGPASSWORD.
struct DatabaseUrl final {
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString name;

    /// The URL's parts; nullopt (and a Chinese message in error) for anything else than a
    /// postgresql:// (or postgres://) URL naming a host and a database.
    static std::optional<DatabaseUrl> parse(const QString &url, QString *error = nullptr);
    /// How the program names the server to the teacher: host:port/name, never the password.
    QString shown() const;
};
