#pragma once

#include <QDir>
#include <optional>

// The folder a seed program writes into, named by its only argument and made when missing; nullopt for
// any other command line or a folder that cannot be made.
inline std::optional<QDir> seedFolder(int argc, char** argv) {
    if (argc != 2)
        return std::nullopt;
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return std::nullopt;
    return dir;
}
