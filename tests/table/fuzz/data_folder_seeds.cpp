// Writes settings of the data folder and near misses into a folder, as the fuzzer's starting corpus.
#include <QDir>
#include <QFile>

int main(int argc, char** argv) {
    const QDir dir(argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (argc != 2 || !dir.mkpath(QStringLiteral(".")))
        return 2;
    const QList<QByteArray> seeds{
        "[data]\nfolder=/srv/corvel\n",
        "# shared\r\n[Data]\r\n  Folder = /srv/公文 \r\n",
        "[data]\nfolder=relative\n[other]\nfolder=/x\n",
        "[data\nfolder\n=\n",
    };
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("seed%1.conf").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(seeds[i]) != seeds[i].size())
            return 1;
    }
    return 0;
}
