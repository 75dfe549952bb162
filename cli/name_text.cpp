/*
 * Chooses how names and paths are written: raw or plain bytes are copied, others are turned into
 * their shown form, and CSV has its own route through UTF-8 and quoting.
 */
#include "name_text.h"

#include "csv_field.h"
#include "plan_text.h"

namespace cli {

NameForm NameFormOf(const CommandLine& line) { return line.Has(RawNamesOption.name) ? NameForm::Raw : NameForm::Shown; }

std::string NameText(std::string_view name, NameForm form) {
    if (form == NameForm::Raw || ShowsAsItself(name)) return std::string(name);
    return plan::ShownName(name);
}

std::string BankText(std::string_view path, NameForm form) {
    if (form == NameForm::Raw || ShowsAsItself(path)) return std::string(path);
    return plan::ShownPath(path);
}

std::string CsvName(std::string_view name, NameForm form) {
    // Raw bytes still pass through CsvField.
    return plan::CsvField(form == NameForm::Raw ? std::string(name) : plan::NameInUtf8(name));
}

}  // namespace cli
