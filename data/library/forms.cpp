// The forms an office prints onto pre-printed paper, each at its usual size in millimetres.
#include "forms.h"

namespace telmiro_library {

namespace {

using B = Box;

// Each builder fixes one Box kind: t, c and n carry printed text, while f, a and s are boxes with
// no text.
FormCell t(double w, const char16_t* text) {
    return {w, B::Title, QString::fromUtf16(text)};
}
// The text defaults to empty for a ruled caption box with no printed name, such as the left column
// under a payer label.
FormCell c(double w, const char16_t* text = u"") {
    return {w, B::Caption, QString::fromUtf16(text)};
}
FormCell f(double w) {
    return {w, B::Field};
}
FormCell a(double w) {
    return {w, B::Amount};
}
FormCell n(double w, const char16_t* text) {
    return {w, B::Note, QString::fromUtf16(text)};
}
FormCell s(double w) {
    return {w, B::Space};
}

// 210 × 80: the stub on the left, the cheque on the right.
QList<FormRow> cheque(const char16_t* title, const char16_t* stub) {
    // Each row's widths add up to 210, for example 15 + 35 + 22 + 70 + 20 + 48. Where the splits
    // differ, layoutForm merges them into shared columns. The heights 12 + 9 + 9 + 12 + 9 + 9 + 20
    // give 80.
    return {
        {12, {n(50, stub), t(160, title)}},
        {9, {c(15, u"附加信息"), f(35), c(22, u"出票日期(大写)"), f(70), c(20, u"付款行名称"), f(48)}},
        {9, {c(15, u"出票日期"), f(35), c(22, u"收款人"), f(70), c(20, u"出票人账号"), f(48)}},
        {12, {c(15, u"收款人"), f(35), c(22, u"人民币(大写)"), f(80), c(12, u"小写"), a(46)}},
        {9, {c(15, u"金额"), a(35), c(22, u"用途"), f(80), n(58, u"上列款项请从我账户内支付")}},
        {9, {c(15, u"用途"), f(35), c(22, u"密码"), f(80), n(58, u"出票人签章")}},
        {20, {c(15, u"单位主管"), f(35), n(160, u"本支票付款期限十天")}},
    };
}

// 210 × 100: payer and payee side by side, the amount in words and in figures.
QList<FormRow> bankSlip(const char16_t* title, const char16_t* payer, const QList<FormRow>& middle,
                        const QList<FormRow>& end) {
    // Rows go in this order: the title, the first middle row, the two shared party rows, the rest
    // of middle, the amount row, then end.
    QList<FormRow> rows{
        {14, {t(210, title)}},
    };
    // middle needs at least one row here; both callers pass two or three.
    rows += middle.first();
    rows += {
        {10, {c(10, payer), c(20, u"全称"), f(75), c(10, u"收款人"), c(20, u"全称"), f(75)}},
        {10, {c(10), c(20, u"账号"), f(75), c(10), c(20, u"账号"), f(75)}},
    };
    rows += middle.mid(1);
    // 30 + 110 + 15 + 55 = 210, the width of every other row.
    rows += {12, {c(30, u"金额 人民币(大写)"), f(110), c(15, u"小写"), a(55)}};
    rows += end;
    return rows;
}

// The date row goes above the parties and the banks' row below them. end holds the kind and count
// of instruments, their numbers and remarks. The heights add up to 100.
QList<FormRow> depositSlip() {
    return bankSlip(u"银行进账单（回单）", u"出票人",
                    {{8, {s(60), c(20, u"日期"), f(70), s(60)}},
                     {10, {c(10), c(20, u"开户银行"), f(75), c(10), c(20, u"开户银行"), f(75)}}},
                    {{10, {c(30, u"票据种类"), f(40), c(20, u"票据张数"), f(50), n(70, u"开户银行签章")}},
                     {10, {c(30, u"票据号码"), f(110), s(70)}},
                     {16, {c(30, u"备注"), f(110), s(70)}}});
}

// Its middle adds a third row of bank names, and end has two rows; the heights add up to 100 as
// for the deposit slip.
QList<FormRow> wireTransfer() {
    return bankSlip(u"电汇凭证", u"汇款人",
                    {{8, {c(20, u"汇款方式"), f(40), c(20, u"委托日期"), f(70), s(60)}},
                     {10, {c(10), c(20, u"汇出地点"), f(75), c(10), c(20, u"汇入地点"), f(75)}},
                     {10, {c(30, u"汇出行名称"), f(75), c(30, u"汇入行名称"), f(75)}}},
                    {{10, {c(30, u"附加信息及用途"), f(110), n(70, u"汇款人签章")}},
                     {16, {c(30, u"支付密码"), f(110), s(70)}}});
}

// 190 × 90.
QList<FormRow> receipt() {
    // Every row adds up to 190, for example 120 + 20 + 50 for the number row, and the heights add
    // up to 90.
    return {
        {14, {t(190, u"收 款 收 据")}},
        {8, {s(120), c(20, u"No."), f(50)}},
        {8, {s(60), c(20, u"日期"), f(50), s(60)}},
        {12, {c(30, u"今收到"), f(160)}},
        {12, {c(30, u"交来"), f(160)}},
        {12, {c(30, u"人民币(大写)"), f(95), c(15, u"¥"), a(50)}},
        {10, {c(30, u"收款方式"), f(60), c(30, u"备注"), f(70)}},
        {14, {c(30, u"收款单位(盖章)"), f(60), c(30, u"收款人"), f(70)}},
    };
}

// 210 × 120: five lines of expenses.
QList<FormRow> expenseClaim() {
    // Heights 14 + 8 + 9 + 45 + 9 + 10 + 10 + 15 give 120; the 合计 caption of 160 covers the item
    // and summary columns above it.
    QList<FormRow> rows{
        {14, {t(210, u"费用报销单")}},
        {8, {c(25, u"报销部门"), f(50), c(20, u"日期"), f(50), c(25, u"附单据张数"), f(40)}},
        {9, {c(80, u"报销项目"), c(80, u"摘要"), c(50, u"金额")}},
    };
    // Five identical lines at 9 mm each, with widths matching the 80 / 80 / 50 header row.
    for (int line = 0; line < 5; ++line)
        rows += {9, {f(80), f(80), a(50)}};
    rows += {
        {9, {c(160, u"合计"), a(50)}},
        {10, {c(30, u"金额(大写)"), f(180)}},
        {10, {c(25, u"报销人"), f(45), c(25, u"部门负责人"), f(45), c(25, u"财务审核"), f(45)}},
        {15, {c(25, u"领导审批"), f(185)}},
    };
    return rows;
}

// 230 × 127.
QList<FormRow> waybill() {
    // 230 wide, wider than A4, so layoutForm turns the page. The title shares its row with the
    // waybill number box: 150 + 25 + 55.
    return {
        {14, {t(150, u"快 递 运 单"), c(25, u"运单号"), f(55)}},
        {10, {c(15, u"寄件人"), f(100), c(15, u"收件人"), f(100)}},
        {10, {c(15, u"电话"), f(100), c(15, u"电话"), f(100)}},
        {10, {c(15, u"单位"), f(100), c(15, u"单位"), f(100)}},
        {16, {c(15, u"地址"), f(100), c(15, u"地址"), f(100)}},
        {10, {c(15, u"邮编"), f(100), c(15, u"邮编"), f(100)}},
        {12, {c(25, u"内件品名"), f(90), c(20, u"件数"), a(20), c(20, u"重量(kg)"), a(55)}},
        {10, {c(25, u"保价金额"), a(40), c(25, u"运费"), a(25), c(25, u"付款方式"), f(90)}},
        {20, {c(25, u"寄件人签名"), f(50), c(25, u"寄件日期"), f(45), c(25, u"收件人签名"), f(60)}},
        {15, {n(230, u"寄件人须如实申报内件，禁寄物品不予收寄。")}},
    };
}

// 241 × 140: continuous paper of two parts, eight lines of goods.
QList<FormRow> deliveryNote() {
    // 241 wide, so it is also printed turned. The header row's seven widths, 15 + 70 + 20 + 25 +
    // 30 + 35 + 46, fix the goods columns.
    QList<FormRow> rows{
        {14, {t(241, u"送 货 单")}},
        {9, {c(25, u"收货单位"), f(100), c(20, u"单号"), f(40), c(20, u"日期"), f(36)}},
        {9, {c(25, u"联系人"), f(50), c(25, u"电话"), f(45), c(20, u"地址"), f(76)}},
        {9,
         {c(15, u"序号"), c(70, u"品名及规格"), c(20, u"单位"), c(25, u"数量"), c(30, u"单价"),
          c(35, u"金额"), c(46, u"备注")}},
    };
    // Eight goods lines with the header's widths; quantity, unit price and amount are Amount boxes
    // and align right.
    for (int line = 0; line < 8; ++line)
        rows += {9, {f(15), f(70), f(20), a(25), a(30), a(35), f(46)}};
    rows += {
        {9, {c(40, u"合计金额(大写)"), f(125), c(30, u"¥"), a(46)}},
        {18, {c(25, u"送货人"), f(55), c(25, u"收货人签收"), f(55), n(81, u"白联存根 红联客户 黄联回单")}},
    };
    return rows;
}

// Wraps a UTF-16 literal so that the lists below read as plain text.
QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

// The categories come in the order in which they first appear as the first field of shippedForms.
QStringList shippedCategories() {
    return {text(u"银行票据"), text(u"财务单据"), text(u"商务单据"), text(u"快递物流")};
}

// Each entry gives a category from shippedCategories, a name, a .grd file name, a description and
// the form's rows. The two cheques share one layout and differ only in their title and stub text.
QList<ShippedForm> shippedForms() {
    return {
        {text(u"银行票据"), text(u"转账支票"), text(u"转账支票.grd"),
         text(u"转账支票（210×80 毫米，含存根）：填写出票日期、收款人、大小写金额和用途。"),
         cheque(u"转 账 支 票", u"转账支票存根")},
        {text(u"银行票据"), text(u"现金支票"), text(u"现金支票.grd"),
         text(u"现金支票（210×80 毫米，含存根）：填写出票日期、收款人、大小写金额和用途。"),
         cheque(u"现 金 支 票", u"现金支票存根")},
        {text(u"银行票据"), text(u"银行进账单"), text(u"银行进账单.grd"),
         text(u"银行进账单（210×100 毫米）：出票人、收款人的全称、账号和开户银行，金额和票据。"),
         depositSlip()},
        {text(u"银行票据"), text(u"电汇凭证"), text(u"电汇凭证.grd"),
         text(u"电汇凭证（210×100 毫米）：汇款人、收款人、汇出汇入地点和行名，金额和用途。"), wireTransfer()},
        {text(u"财务单据"), text(u"收款收据"), text(u"收款收据.grd"),
         text(u"收款收据（190×90 毫米）：交款单位、事由、大小写金额和收款方式。"), receipt()},
        {text(u"财务单据"), text(u"费用报销单"), text(u"费用报销单.grd"),
         text(u"费用报销单（210×120 毫米）：五行费用明细、合计和大写金额、审批栏。"), expenseClaim()},
        {text(u"商务单据"), text(u"送货单"), text(u"送货单.grd"),
         text(u"送货单（241×140 毫米，二等分连续纸）：八行货品明细和合计金额。"), deliveryNote()},
        {text(u"快递物流"), text(u"快递运单"), text(u"快递运单.grd"),
         text(u"快递运单（230×127 毫米）：寄件人、收件人、内件、费用和签名。"), waybill()},
    };
}

} // namespace telmiro_library
