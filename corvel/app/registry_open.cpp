/*
 * Opens the registry at start-up. The stand-alone setting, the address in NetPeizi.ini and the
 * outcome of each open decide between the shared database and the local file. opened first tries
 * the workstation's password, and asks for a new one up to three times only when the engine
 * reports NotADatabase. upgraded brings an opened registry to the current schema or closes it.
 * openRegistry sets AppState's mode and paths as it goes, so the caller reads both the state and
 * the returned RegistryOpening.
 */
#include "registry_open.h"

#include "corvel/core/local_config.h"
#include "corvel/db/database_password.h"
#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/registry_upgrade.h"
#include "corvel/db/server_address.h"

namespace corvel {

namespace {

// A registry of an earlier schema is upgraded before anything uses it; one that cannot be is not used.
bool upgraded(RegistryDb& db, common::Prompter& prompter) {
    // Any outcome other than Failed passes, so a registry already at this schema is used as it is.
    if (upgradeRegistry(db) != UpgradeOutcome::Failed)
        return true;
    prompter.message(QStringLiteral("数据库“%1”需要升级到本版本的结构，但升级失败，文件未作改动。"
                                    "请检查文件是否可写、磁盘空间是否足够，以及用户表中是否有重名的操作员。")
                         .arg(db.path()),
                     kFriendlyTitle, common::MessageIcon::Critical);
    // Closed so that no caller goes on with a registry of the old schema.
    db.close();
    return false;
}

// The registry is there, but another workstation holds it or the server has no connection to spare.
bool inUseElsewhere(DbError error) {
    return error == DbError::Busy || error == DbError::NoFreeConnection;
}

QString inUseText(DbError error, const QString& shown) {
    if (error == DbError::NoFreeConnection)
        return QStringLiteral("数据库服务器“%1”没有空闲的连接（已达到服务器允许的连接数）。"
                              "请稍后再启动程序，或请管理员提高服务器的连接数上限。")
            .arg(shown);
    return QStringLiteral("数据库“%1”正被其他工作站占用，等待后仍未能打开。请稍后再启动程序。"
                          "为免把文件登记到别的数据库，程序不改用本地数据库。")
        .arg(shown);
}

constexpr int kPasswordTries = 3;

bool opened(RegistryDb& db, const QString& path, QString& password, common::Prompter& prompter) {
    if (db.open(path, password))
        return true;
    const QString shown = shownServerAddress(path);
    qCWarning(corvelDb) << "cannot open" << shown << "error" << int(db.lastError()) << db.lastMessage();
    // Only a wrong password is worth asking for again. Every other error, busy included, stays in
    // lastError for openRegistry to tell apart.
    if (db.lastError() != DbError::NotADatabase)
        return false;
    QString note;
    for (int i = 0; i < kPasswordTries; ++i) {
        const std::optional<QString> typed = prompter.inputPassword(
            QStringLiteral("数据库“%1”无法用本工作站设置的数据库口令打开。如果数据库口令已经修改，"
                           "请输入新的数据库口令：")
                .arg(shown),
            QStringLiteral("数据库口令"), note);
        // Cancelling the prompt ends the tries at once.
        if (!typed)
            return false;
        // An empty entry is not tried and uses up one of the three tries.
        if (!typed->isEmpty() && db.open(path, *typed)) {
            // The password that opened the file replaces the caller's and is stored for the
            // workstation. If storing it fails, that is only logged and the file stays open.
            password = *typed;
            if (!setDatabasePassword(password))
                qCWarning(corvelDb)
                    << "the database password could not be stored in this workstation's settings";
            return true;
        }
        note = QStringLiteral("口令不正确，请重新输入。");
    }
    return false;
}

} // namespace

RegistryOpening openRegistry(AppState& state, RegistryDb& db, const common::ProgramDir& dir,
                             QString& password, common::Prompter& prompter) {
    const NetConfig net = readNetConfig(dir);
    state.networkAddress = net.address;
    state.attachmentRoot = net.addressFile;
    const QString local = dir.file(kLocalDatabaseName);

    RegistryOpening outcome;
    // Stand-alone mode skips the shared database without a message and goes straight to the local
    // file below.
    if (state.standAloneSetting == kYes) {
        outcome.titleSuffix = QStringLiteral("（单机模式）");
    } else if (!net.address.isEmpty() && opened(db, net.address, password, prompter)) {
        state.networkMode = true;
        outcome.path = shownServerAddress(net.address);
        // Even when the upgrade fails, the network branch returns here and the local file is never
        // tried; alreadyTold says the user already has the reason.
        outcome.opened = upgraded(db, prompter);
        outcome.alreadyTold = !outcome.opened;
        outcome.titleSuffix = QStringLiteral("（局域网运行）");
        return outcome;
    } else if (!net.address.isEmpty() && inUseElsewhere(db.lastError())) {
        outcome.path = shownServerAddress(net.address);
        prompter.message(inUseText(db.lastError(), outcome.path), kFriendlyTitle,
                         common::MessageIcon::Warning);
        outcome.alreadyTold = true;
        return outcome;
    } else {
        QString text = QStringLiteral("对不起，设置路径和数据库没有找到，将选择本地默认的数据库登录。"
                                      "现在以单机模式进入应用程序。");
        // The server line is added only when isServerAddress accepts the address.
        if (isServerAddress(net.address))
            text += QStringLiteral("\n无法连接数据库服务器：") + shownServerAddress(net.address);
        prompter.message(text);
        outcome.titleSuffix = QStringLiteral("（单机运行）");
        outcome.fellBack = true;
    }
    // Every path that reaches the local file, stand-alone or fallback, turns network mode off and
    // drops the attachment root read from NetPeizi.ini.
    state.networkMode = false;
    state.attachmentRoot.clear();
    outcome.path = local;
    // The local file gets the same password prompt and upgrade. A busy local file is told here;
    // other failures leave alreadyTold false for the caller to report.
    if (opened(db, local, password, prompter)) {
        outcome.opened = upgraded(db, prompter);
        outcome.alreadyTold = !outcome.opened;
    } else if (inUseElsewhere(db.lastError())) {
        prompter.message(inUseText(db.lastError(), local), kFriendlyTitle, common::MessageIcon::Warning);
        outcome.alreadyTold = true;
    }
    return outcome;
}

} // namespace corvel
