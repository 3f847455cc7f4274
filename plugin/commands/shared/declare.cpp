/*
 * Builds command table entries from a family's Row. The usage line gets the shared prefix, an
 * empty alias adds no alias, and the checks travel beside the row in the Declaration.
 */
#include "plugin/commands/shared/declare.h"

#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::shared {

std::string cliprefix() { return "${COMMAND_NAME} qi "; }

Declaration Declare(Row row, Action action) {
  Declaration d;
  d.row.name = std::move(row.name);
  if (!row.alias.empty()) d.row.aliases.push_back(std::move(row.alias));
  d.row.category = std::move(row.category);
  // A usage "list" becomes "${COMMAND_NAME} qi list".
  d.row.usage = cliprefix() + row.usage;
  d.row.args_usage = std::move(row.args_usage);
  d.row.description = std::move(row.description);
  d.row.hidden = row.hidden;
  d.row.flags = std::move(row.flags);
  d.action = std::move(action);
  d.checks = row.checks;
  return d;
}

cli::Flag JSONFlag() { return cli::BoolFlag(kJSON, i18n::T("Format output in JSON")); }

cli::Flag LongFlag(std::string usage) { return cli::BoolFlag(kLong, std::move(usage)); }

}  // namespace qi::plugin::commands::shared
