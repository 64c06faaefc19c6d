// Writes every shipped print template into the folder given as the one argument.
#include "templates.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The argument list includes the program's own name, so two entries means exactly one folder.
    // Anything else prints the usage and exits with 2.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: corvel-templates OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(args[1]);
    // Creates the output folder and any missing parents.
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    for (const corvel_templates::TemplateMaker& maker : corvel_templates::templateMakers()) {
        QString error;
        // The first template that fails to save ends the run with 1; templates saved before it
        // stay written.
        if (!maker.make().saveFile(out.filePath(QString::fromUtf8(maker.fileName)), &error)) {
            QTextStream(stderr) << maker.fileName << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}
