/*
 * Keeps the commands in one fixed order, which both the lookup by name and the help text walk from
 * the front.
 */
#include "commands.h"

namespace cli {

const std::vector<const Command*>& Commands() {
    // Built on the first call from addresses alone, so the commands need not be constructed before
    // it.
    static const std::vector<const Command*> commands{&ListCommand, &ExportCommand, &DupesCommand, &CheckCommand,
                                                      &DiffCommand, &PlanCommand, &FindObjectsCommand,
                                                      &TagCommand, &TagsCommand};
    return commands;
}

const Command* FindCommand(std::string_view name) {
    for (const Command* command : Commands())
        if (name == command->name) return command;
    return nullptr;
}

}  // namespace cli
