#include "corvel/db/past_index.h"

#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/text_pieces.h"

#include <QUuid>
#include <algorithm>
#include <limits>

namespace corvel {

namespace {

const QString kIndexed[] = {QStringLiteral("文件标题"), QStringLiteral("发文单位"),
                            QStringLiteral("发文字号")};
constexpr int kChunkRows = 5000;
// Candidates fewer than one in this many rows are fetched by row id.
constexpr qint64 kFetchShare = 200;

const QString kCreateIndexTable = QStringLiteral(
    "CREATE VIRTUAL TABLE 历史收文片段 USING fts4(文件标题, 发文单位, 发文字号, compress=corvel_pack, "
    "uncompress=corvel_unpack, matchinfo=fts3)");

// 变更 counts every change of the indexed columns by any connection, 已索引 the changes the index took
// in, 行数 the entries it holds; 重建 names the rebuild under way. A delete by this program leaves the
// row's entry behind, which costs nothing and is never shown: candidates are always looked up in the
// table. The entries of deleted rows go with the next rebuild, once they outnumber the rows.
const QStringList kSchema = {
    kCreateIndexTable,
    QStringLiteral("CREATE TABLE 历史收文索引状态 (变更 INTEGER NOT NULL, 已索引 INTEGER NOT NULL, "
                   "行数 INTEGER NOT NULL, 重建 TEXT)"),
    QStringLiteral("INSERT INTO 历史收文索引状态 VALUES (0, 0, 0, NULL)"),
    QStringLiteral("CREATE TRIGGER 历史收文变更增 AFTER INSERT ON 历史收文 BEGIN "
                   "UPDATE 历史收文索引状态 SET 变更 = 变更 + 1; END"),
    QStringLiteral("CREATE TRIGGER 历史收文变更删 AFTER DELETE ON 历史收文 BEGIN "
                   "UPDATE 历史收文索引状态 SET 变更 = 变更 + 1; END"),
    QStringLiteral("CREATE TRIGGER 历史收文变更改 AFTER UPDATE OF 文件标题, 发文单位, 发文字号 ON 历史收文 "
                   "BEGIN UPDATE 历史收文索引状态 SET 变更 = 变更 + 1; END"),
};

const QString kPieces =
    QStringLiteral("corvel_pieces(new.文件标题), corvel_pieces(new.发文单位), corvel_pieces(new.发文字号)");

// This connection's triggers: they keep the index while 片段开关 is on.
const QStringList kConnectionTriggers = {
    QStringLiteral("CREATE TEMP TABLE 片段开关 (开 INTEGER NOT NULL)"),
    QStringLiteral("INSERT INTO temp.片段开关 VALUES (0)"),
    QStringLiteral("CREATE TEMP TRIGGER 片段增 AFTER INSERT ON main.历史收文 WHEN (SELECT 开 FROM 片段开关) "
                   "BEGIN DELETE FROM 历史收文片段 WHERE docid = new.rowid; "
                   "INSERT INTO 历史收文片段 (docid, 文件标题, 发文单位, 发文字号) VALUES (new.rowid, ") +
        kPieces + QStringLiteral("); UPDATE 历史收文索引状态 SET 已索引 = 已索引 + 1, 行数 = 行数 + 1; END"),
    QStringLiteral("CREATE TEMP TRIGGER 片段删 AFTER DELETE ON main.历史收文 WHEN (SELECT 开 FROM 片段开关) "
                   "BEGIN UPDATE 历史收文索引状态 SET 已索引 = 已索引 + 1; END"),
    QStringLiteral("CREATE TEMP TRIGGER 片段改 AFTER UPDATE OF 文件标题, 发文单位, 发文字号 ON main.历史收文 "
                   "WHEN (SELECT 开 FROM 片段开关) BEGIN DELETE FROM 历史收文片段 WHERE docid = old.rowid; "
                   "INSERT INTO 历史收文片段 (docid, 文件标题, 发文单位, 发文字号) VALUES (new.rowid, ") +
        kPieces + QStringLiteral("); UPDATE 历史收文索引状态 SET 已索引 = 已索引 + 1; END"),
};

// Column names are the registry's own, never the user's.
bool indexedColumn(const QString& column) {
    return std::find(std::begin(kIndexed), std::end(kIndexed), column) != std::end(kIndexed);
}

QString plainTest(const ContainsTest& test, QVariantList& values) {
    values << test.part;
    return QStringLiteral(" and %1 like '%' || ? || '%'").arg(test.column);
}

} // namespace

QString plainContains(const std::vector<ContainsTest>& tests, QVariantList& values) {
    QString sql;
    for (const ContainsTest& test : tests)
        sql += plainTest(test, values);
    return sql;
}

bool createPastIndex(RegistryDb& db) {
    for (const QString& statement : kSchema)
        if (!db.execute(statement))
            return false;
    return true;
}

bool hasPastIndex(RegistryDb& db) {
    return db.scalarInteger(
                 QStringLiteral("select count(*) from sqlite_master where name='历史收文索引状态'"))
               .value_or(0) > 0;
}

PastIndex::PastIndex(RegistryDb& db, Connect connect) : db_(db), connect_(std::move(connect)) {}

PastIndex::~PastIndex() {
    stopRebuild();
}

void PastIndex::attach() {
    live_ = false;
    failed_ = false;
    present_ = hasPastIndex(db_);
    if (!present_)
        return;
    for (const QString& statement : kConnectionTriggers) {
        if (!db_.execute(statement)) {
            qCWarning(corvelDb) << "the past-years index is not kept by this connection:"
                                << db_.lastMessage();
            present_ = false;
            return;
        }
    }
    usable();
}

void PastIndex::detach() {
    stopRebuild();
    present_ = false;
    live_ = false;
}

void PastIndex::stopRebuild() {
    stop_ = true;
    if (rebuilder_.joinable())
        rebuilder_.join();
    stop_ = false;
    rebuilding_ = false;
}

void PastIndex::waitForRebuild() {
    if (rebuilder_.joinable())
        rebuilder_.join();
}

bool PastIndex::usable() {
    if (!present_ || rebuilding_)
        return false;
    if (rebuilder_.joinable())
        rebuilder_.join();
    // Single values only: the shared result of the caller stays as it is.
    const auto state = [this](const char16_t* column) {
        return db_.scalarInteger(
            QStringLiteral("select %1 from 历史收文索引状态").arg(QString::fromUtf16(column)));
    };
    const std::optional<qint64> changes = state(u"变更");
    const std::optional<qint64> indexed = state(u"已索引");
    bool current = changes && changes == indexed;
    bool read = changes && indexed;
    // The counts are compared once per connection: from then on its own triggers keep them in step.
    if (current && !live_) {
        const std::optional<qint64> rows = db_.scalarInteger(QStringLiteral("select count(*) from 历史收文"));
        const std::optional<qint64> entries = state(u"行数");
        read = rows && entries;
        current = read && *rows <= *entries && *entries - *rows <= *rows;
    }
    // A state that could not be read (another workstation holding the file) says nothing about the
    // index: the scan answers until it can be read.
    if (!read) {
        qCInfo(corvelDb) << "the past-years index state of" << db_.path()
                         << "could not be read now:" << db_.lastMessage();
        return false;
    }
    if (current != live_) {
        if (!db_.execute(QStringLiteral("update temp.片段开关 set 开=?"), {qint64(current)})) {
            qCWarning(corvelDb) << "could not switch the past-years index:" << db_.lastMessage();
            return false;
        }
        live_ = current;
    }
    if (!current && !failed_) {
        qCInfo(corvelDb) << "the past-years index of" << db_.path() << "is out of step; rebuilding it";
        rebuilding_ = true;
        rebuilder_ = std::thread([this] { rebuild(); });
    }
    return current;
}

void PastIndex::rebuild() {
    std::unique_ptr<RegistryDb> db = connect_();
    const QString token = QUuid::createUuid().toString();
    const auto fail = [&](const char* step) {
        qCWarning(corvelDb) << "rebuilding the past-years index failed at" << step << ":"
                            << (db ? db->lastMessage() : QString());
        if (db)
            db->rollbackTransaction();
        failed_ = true;
        rebuilding_ = false;
    };
    if (!db)
        return fail("connect");
    const auto ours = [&] {
        // A claim that cannot be read counts as lost: the rebuild stops rather than race another.
        const std::optional<QStringList> claim =
            db->columnTexts(QStringLiteral("select 重建 from 历史收文索引状态"), QStringLiteral("重建"));
        return claim && claim->value(0) == token;
    };
    while (!stop_) {
        // Empty the index and claim it; a rebuild by another workstation that finds the claim gone stops.
        if (!db->beginTransaction())
            return fail("begin");
        const std::optional<qint64> start =
            db->scalarInteger(QStringLiteral("select 变更 from 历史收文索引状态"));
        if (!start || !db->execute(QStringLiteral("drop table 历史收文片段")) ||
            !db->execute(kCreateIndexTable) ||
            !db->execute(QStringLiteral("update 历史收文索引状态 set 已索引=-1, 行数=0, 重建=?"), {token}) ||
            !db->commitTransaction())
            return fail("empty");
        qint64 after = std::numeric_limits<qint64>::min();
        for (;;) {
            if (stop_) {
                rebuilding_ = false;
                return;
            }
            if (!db->beginTransaction())
                return fail("begin");
            if (!ours()) {
                db->rollbackTransaction();
                rebuilding_ = false;
                return;
            }
            const std::optional<qint64> last = db->scalarInteger(
                QStringLiteral("select max(rowid) from (select rowid from 历史收文 where rowid > ? "
                               "order by rowid limit ?)"),
                {after, qint64(kChunkRows)});
            if (!last) {
                db->rollbackTransaction();
                break;
            }
            if (!db->execute(
                    QStringLiteral("insert into 历史收文片段 (docid, 文件标题, 发文单位, 发文字号) "
                                   "select rowid, corvel_pieces(文件标题), corvel_pieces(发文单位), "
                                   "corvel_pieces(发文字号) from 历史收文 where rowid > ? and rowid <= ?"),
                    {after, *last}) ||
                !db->execute(QStringLiteral("update 历史收文索引状态 set 行数 = 行数 + "
                                            "(select count(*) from 历史收文 where rowid > ? and rowid <= ?)"),
                             {after, *last}) ||
                !db->commitTransaction())
                return fail("fill");
            after = *last;
        }
        // Done, unless the table changed meanwhile: then once more.
        if (!db->beginTransaction())
            return fail("begin");
        const std::optional<qint64> now =
            db->scalarInteger(QStringLiteral("select 变更 from 历史收文索引状态"));
        const bool settled = now == start && ours();
        if (settled && !db->execute(QStringLiteral("update 历史收文索引状态 set 已索引=变更, 重建=null")))
            return fail("finish");
        if (!db->commitTransaction())
            return fail("finish");
        if (settled)
            break;
    }
    rebuilding_ = false;
}

QString PastIndex::contains(const std::vector<ContainsTest>& tests, QVariantList& values) {
    const bool indexed = usable();
    QString sql;
    for (const ContainsTest& test : tests) {
        const std::optional<PiecesMatch> match =
            indexed && indexedColumn(test.column) ? piecesMatch(test.part) : std::nullopt;
        if (match) {
            // Few candidates are fetched by row id; many are found walking an index in the result's order,
            // which reads far less than fetching a large part of the table.
            const QString candidates =
                QStringLiteral("select docid from 历史收文片段 where %1 match ?").arg(test.column);
            const qint64 found =
                db_.scalarInteger(QStringLiteral("select count(*) from (") + candidates + QLatin1Char(')'),
                                  {match->expression})
                    .value_or(0);
            const qint64 rows =
                db_.scalarInteger(QStringLiteral("select 行数 from 历史收文索引状态")).value_or(0);
            sql += QStringLiteral(" and %1rowid in (%2)")
                       .arg(found * kFetchShare < rows ? QString() : QStringLiteral("+"), candidates);
            values << match->expression;
        }
        if (!match || !match->exact)
            sql += plainTest(test, values);
    }
    return sql;
}

} // namespace corvel
