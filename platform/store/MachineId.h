#pragma once
// The device's identifier as the game hands it to outside services: the
// machine's id hashed under a key of the game's own, so that it is stable on
// this machine but cannot be matched with what other programs send.
#include <string>
#include <string_view>

namespace platform {

class MachineId {
public:
    // 32 hexadecimal digits, the same on every run on this machine; empty when the machine has no id.
    static std::string Unique();
    // The identifier for this machine id (32 hexadecimal digits); empty for anything else.
    static std::string FromMachineId(std::string_view machineId);
};

}  // namespace platform
