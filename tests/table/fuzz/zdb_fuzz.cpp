// Feeds arbitrary bytes to the .zdb reader as a file: it must refuse what is not a sound .zdb and leave
// it closed, or read every field of every record and take a new record, and never crash.
#include "common/zdb/zdb_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.zdb"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    common::ZdbFile zdb;
    if (zdb.open(path) != common::ZdbError::None) {
        if (zdb.isOpen() || zdb.fieldCount() != 0)
            __builtin_trap();
        return 0;
    }
    QList<int> all;
    for (int number = 1; number <= zdb.fieldCount(); ++number) {
        if (zdb.fieldName(number).isEmpty() || !common::isZdbType(zdb.fieldType(number)))
            __builtin_trap();
        all << number;
    }
    (void)zdb.readRecords(all);
    for (int record = 1; zdb.moveTo(record) && record <= 50; ++record)
        (void)zdb.read(zdb.fieldName(1));
    if (zdb.appendBlank())
        zdb.replace(zdb.fieldName(zdb.fieldCount()), QStringLiteral("改"));
    zdb.writeRecords(all, {{1, QStringList(all.size(), QStringLiteral("1"))}}, 1);
    return 0;
}
