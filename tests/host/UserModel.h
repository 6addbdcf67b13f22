// What the random user expects of the workbench from what it did: which assays are listed and
// ticked, which sample it chose, and which edits it typed into without leaving them yet.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct UserModel {
    std::vector<int32_t> listed;  // [assay].id of the assays list's rows, in order
    std::set<int32_t> included;  // the ticked ones
    std::optional<int32_t> chosenSample;  // the assay whose results row the user clicked last
    // Labels of the edits typed into and not left: what they hold is not settled yet.
    std::set<std::string> pendingEdits;
    // A points row the last action toggled and the state its box must show now.
    std::optional<std::pair<int, bool>> toggledPoint;
    std::string problem;  // what went wrong within the last action itself; empty when nothing
    // Each assay's K and Alpha as its results row showed them after the last action, by [assay].id.
    std::map<int32_t, std::pair<std::string, std::string>> constantsSeen;
    // While K or Alpha is typed into, and for two actions after its edit was left (the window settles a left
    // edit once the action that took the focus is done, and keys typed under a box arrive after it): the samples typed for (the results row shown at
    // a key, else the chosen one), whose constants alone may change; with none of them, every assay
    // without its own follows the typed value.
    int typingConstants = 0;  // the checks left that allow it
    bool anyConstants = false;
    std::set<int32_t> constantsOwners;
};
