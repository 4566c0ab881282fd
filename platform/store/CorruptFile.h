#pragma once
// Where the stores put a file they cannot read: beside it, under a new name,
// so the player's data is kept for a look and a fresh store can take its place.
#include <initializer_list>
#include <string>

namespace platform {

class CorruptFile {
public:
    // Renames path, and every "<path><suffix>" of sidecars that exists, to the first
    // free "<path>.corrupt[.N]"; returns that name, or "" when path could not be renamed.
    static std::string MoveAside(const std::string& path, std::initializer_list<const char*> sidecars = {});

    // Whether anything (a file, a folder, a dangling link) is at path.
    static bool Exists(const std::string& path);
};

}  // namespace platform
