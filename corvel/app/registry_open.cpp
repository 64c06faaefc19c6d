#include "registry_open.h"

#include "corvel/app/local_config.h"
#include "corvel/db/registry_db.h"

namespace corvel {

RegistryOpening openRegistry(AppState& state, RegistryDb& db, const common::ProgramDir& dir,
                             const QString& password, common::Prompter& prompter) {
    const NetConfig net = readNetConfig(dir);
    state.networkAddress = net.address;
    state.attachmentRoot = net.addressFile;
    const QString local = dir.file(kLocalDatabaseName);

    RegistryOpening outcome;
    if (state.standAloneSetting == kYes) {
        outcome.titleSuffix = QStringLiteral("（单机模式）");
    } else if (!net.address.isEmpty() && db.open(net.address, password)) {
        state.networkMode = true;
        outcome.opened = true;
        outcome.titleSuffix = QStringLiteral("（局域网运行）");
        outcome.path = net.address;
        return outcome;
    } else {
        prompter.message(QStringLiteral("对不起，设置路径和数据库没有找到，将选择本地默认的数据库登录。"
                                        "现在以单机模式进入应用程序。"));
        outcome.titleSuffix = QStringLiteral("（单机运行）");
    }
    state.networkMode = false;
    state.attachmentRoot.clear();
    outcome.opened = db.open(local, password);
    outcome.path = local;
    return outcome;
}

} // namespace corvel
