#pragma once

namespace corvel {

struct AppState;
struct CorvelContext;

// 修改数据库口令: asks for the new key twice, takes a verified backup under the old key, re-encrypts the
// open registry with the new key, proves that it opens with it, stores it in this workstation's setting
// and records the change. Any failure before the re-encryption leaves the file and the setting as they
// were. True when the key was changed.
bool changeDatabaseKey(CorvelContext& context, const AppState& state);

} // namespace corvel
