/*
 * Checks a new outgoing record before saving: the department first, then the required texts in
 * table order. It returns the first failure together with the box that should take the focus.
 */
#include "corvel/outgoing/outgoing_checks.h"

namespace corvel {

std::optional<OutgoingRefusal> registrationRefusal(const OutgoingRecord& r, bool departmentChosen) {
    if (!departmentChosen)
        return OutgoingRefusal{QStringLiteral("请选择拟稿处室"), OutgoingField::None};
    // The table holds references to the record's strings, so it must not outlive this call.
    const struct {
        const QString& text;
        const char16_t* message;
        OutgoingField focus;
    } required[] = {{r.signer, u"请填写签发人", OutgoingField::Signer},
                    {r.scope, u"请填写发文范围", OutgoingField::Scope},
                    {r.copies, u"请填写印刷份数", OutgoingField::Copies},
                    {r.docNumber, u"请填写文件字号", OutgoingField::DocNumber},
                    {r.title, u"请输入文件标题", OutgoingField::Title}};
    for (const auto& check : required)
        if (check.text.isEmpty())
            return OutgoingRefusal{QString::fromUtf16(check.message), check.focus};
    return std::nullopt;
}

} // namespace corvel
