-- The registry database.
-- Dates are stored as "YYYY-MM-DD HH:MM:SS" text, so they compare and sort as dates. Integer and yes/no
-- columns hold integers only: a statement that writes anything else fails, as a bad conversion would.
-- Incoming rows are identified by rowid, which stays stable because the registry never runs VACUUM.
-- Outgoing documents carry a key of their own that is never reused, even after the highest is deleted.

-- The incoming tables share one column order: statements combine them with union all and move rows
-- between them with insert ... select *.
CREATE TABLE 承办文件 (
    文件编号 TEXT,
    发文单位 TEXT,
    发文字号 TEXT,
    文件标题 TEXT,
    发文日期 TEXT CHECK (发文日期 IS NULL OR 发文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    收文日期 TEXT CHECK (收文日期 IS NULL OR 收文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    文件密级 TEXT,
    紧急程度 TEXT,
    文件摘要 TEXT,
    拟办意见 TEXT,
    领导批示 TEXT,
    承办部门 TEXT,
    办理结果 TEXT,
    打印单号 TEXT,
    份数 INTEGER CHECK (份数 IS NULL OR typeof(份数) = 'integer'),
    审核 TEXT,
    文件等级 TEXT,
    文件页数 TEXT
);

CREATE TABLE 传阅文件 (
    文件编号 TEXT,
    发文单位 TEXT,
    发文字号 TEXT,
    文件标题 TEXT,
    发文日期 TEXT CHECK (发文日期 IS NULL OR 发文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    收文日期 TEXT CHECK (收文日期 IS NULL OR 收文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    文件密级 TEXT,
    紧急程度 TEXT,
    文件摘要 TEXT,
    拟办意见 TEXT,
    领导批示 TEXT,
    承办部门 TEXT,
    办理结果 TEXT,
    打印单号 TEXT,
    份数 INTEGER CHECK (份数 IS NULL OR typeof(份数) = 'integer'),
    审核 TEXT,
    文件等级 TEXT,
    文件页数 TEXT
);

CREATE TABLE 活动文件 (
    文件编号 TEXT,
    发文单位 TEXT,
    发文字号 TEXT,
    文件标题 TEXT,
    发文日期 TEXT CHECK (发文日期 IS NULL OR 发文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    收文日期 TEXT CHECK (收文日期 IS NULL OR 收文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    文件密级 TEXT,
    紧急程度 TEXT,
    文件摘要 TEXT,
    拟办意见 TEXT,
    领导批示 TEXT,
    承办部门 TEXT,
    办理结果 TEXT,
    打印单号 TEXT,
    份数 INTEGER CHECK (份数 IS NULL OR typeof(份数) = 'integer'),
    审核 TEXT,
    文件等级 TEXT,
    文件页数 TEXT
);

CREATE TABLE 历史收文 (
    文件编号 TEXT,
    发文单位 TEXT,
    发文字号 TEXT,
    文件标题 TEXT,
    发文日期 TEXT CHECK (发文日期 IS NULL OR 发文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    收文日期 TEXT CHECK (收文日期 IS NULL OR 收文日期 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    文件密级 TEXT,
    紧急程度 TEXT,
    文件摘要 TEXT,
    拟办意见 TEXT,
    领导批示 TEXT,
    承办部门 TEXT,
    办理结果 TEXT,
    打印单号 TEXT,
    份数 INTEGER CHECK (份数 IS NULL OR typeof(份数) = 'integer'),
    审核 TEXT,
    文件等级 TEXT,
    文件页数 TEXT
);

-- Two workstations can never store the same number in one class.
CREATE UNIQUE INDEX 承办文件编号 ON 承办文件 (文件编号);
CREATE UNIQUE INDEX 传阅文件编号 ON 传阅文件 (文件编号);
CREATE UNIQUE INDEX 活动文件编号 ON 活动文件 (文件编号);
CREATE INDEX 历史收文编号 ON 历史收文 (文件编号);

CREATE TABLE 制发文件 (
    记录号 INTEGER PRIMARY KEY AUTOINCREMENT,
    发文时间 TEXT CHECK (发文时间 IS NULL OR 发文时间 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    拟稿处室 TEXT,
    签发人 TEXT,
    文件密级 TEXT,
    印刷份数 INTEGER CHECK (印刷份数 IS NULL OR typeof(印刷份数) = 'integer'),
    发文字号 TEXT,
    文件标题 TEXT,
    领导批示 TEXT,
    发文范围 TEXT,
    附件 TEXT,
    文种 TEXT,
    文件等级 TEXT,
    公开属性 TEXT,
    抄报 TEXT,
    抄送 TEXT
);

CREATE TABLE 基础信息 (
    单位名称 TEXT,
    年度 TEXT,
    启用标志 INTEGER CHECK (启用标志 IS NULL OR (typeof(启用标志) = 'integer' AND 启用标志 IN (0, 1))),
    开始编号 INTEGER CHECK (开始编号 IS NULL OR typeof(开始编号) = 'integer'),
    模板选择 TEXT,
    传阅编号 INTEGER CHECK (传阅编号 IS NULL OR typeof(传阅编号) = 'integer'),
    呈阅编号 INTEGER CHECK (呈阅编号 IS NULL OR typeof(呈阅编号) = 'integer')
);

-- 联系电话 holds the operator's rights.
CREATE TABLE 用户表 (
    操作员 TEXT,
    登录密码 TEXT,
    办文部门 TEXT,
    联系电话 TEXT
);

CREATE UNIQUE INDEX 用户表操作员 ON 用户表 (操作员);

CREATE TABLE 设置 (
    项目 TEXT,
    字体 TEXT,
    字号 INTEGER CHECK (字号 IS NULL OR typeof(字号) = 'integer'),
    是否打印 INTEGER CHECK (是否打印 IS NULL OR (typeof(是否打印) = 'integer' AND 是否打印 IN (0, 1)))
);

-- Lookup lists. 文件等级 names its column 紧急程度, like the document-kind list.
CREATE TABLE 来文单位 (来文单位 TEXT);
CREATE TABLE 承办部门 (部门名称 TEXT);
CREATE TABLE 文件密级 (文件密级 TEXT);
CREATE TABLE 文号样式 (文号 TEXT);
CREATE TABLE 紧急程度 (紧急程度 TEXT);
CREATE TABLE 文件等级 (紧急程度 TEXT);
CREATE TABLE 公开属性 (公开属性 TEXT);

-- The past-years index of 历史收文 and its bookkeeping are created with the schema by past_index.cpp.

-- The audit trail: one entry per change, written in the change's transaction. Each entry's 哈希 is the
-- SHA-256 of its own content and the previous entry's 哈希 (前哈希), so an entry edited or deleted by
-- another tool breaks the chain from there on. 变更 holds the old and new values as JSON.
CREATE TABLE 操作日志 (
    序号 INTEGER PRIMARY KEY,
    时间 TEXT,
    操作员 TEXT,
    工作站 TEXT,
    操作 TEXT,
    数据表 TEXT,
    编号 TEXT,
    变更 TEXT,
    前哈希 TEXT,
    哈希 TEXT
);

CREATE INDEX 操作日志时间 ON 操作日志 (时间);

-- The recycle bin: a deleted document's row as it was (记录, JSON by column), why it was deleted and by whom.
-- Restoring removes the entry; purging clears 记录 and keeps the entry as the trace of the number
-- (状态 '已清除', with who purged it and when). 电子文档 lists the files moved to the bin folder.
CREATE TABLE 回收站 (
    序号 INTEGER PRIMARY KEY AUTOINCREMENT,
    数据表 TEXT,
    编号 TEXT,
    标题 TEXT,
    记录 TEXT,
    电子文档 TEXT,
    删除原因 TEXT,
    删除人 TEXT,
    删除时间 TEXT,
    状态 TEXT,
    清除人 TEXT,
    清除时间 TEXT
);

CREATE INDEX 回收站编号 ON 回收站 (编号);

-- What each stored electronic document looked like when it was attached: SHA-256 (hex), size and time.
-- 文件夹 is 收文 or 发文; 补记 1 when the fingerprint was first taken by a check rather than at attaching.
CREATE TABLE 电子文档指纹 (
    文件夹 TEXT,
    文件名 TEXT,
    哈希 TEXT,
    大小 INTEGER CHECK (大小 IS NULL OR typeof(大小) = 'integer'),
    记录时间 TEXT,
    补记 INTEGER CHECK (补记 IS NULL OR (typeof(补记) = 'integer' AND 补记 IN (0, 1)))
);

CREATE UNIQUE INDEX 电子文档指纹文件 ON 电子文档指纹 (文件夹, 文件名);
-- The last sequence given out per incoming class (its table) and year, written in the transaction that
-- stores the document, so that the next number is found without counting and never comes round again;
-- 开始编号 is the class's start number when it was written.
CREATE TABLE 编号计数 (
    类别 TEXT NOT NULL,
    年度 TEXT NOT NULL,
    开始编号 INTEGER,
    序号 INTEGER NOT NULL,
    PRIMARY KEY (类别, 年度)
);
