#pragma once

#include <functional>
#include <string>

// Unpacks a downloaded zip pack into the download folder without trusting it: every entry is
// checked before it is written, and an absolute path, a ".." segment, a link, a device or any
// other special file fails the whole pack. The pack is unpacked into a staging folder beside its
// target and moved into place only when complete, its documents root last, so an interrupted or
// refused pack never leaves a half pack in the folder the game reads.
class PackUnpacker {
public:
    // True while the transfer should go on; checked between entries.
    using KeepGoing = std::function<bool()>;
    // Names of the staging folders in the download folder.
    static constexpr const char* kStagingPrefix = ".unpacking-";

    // folder ends in "/". Returns an empty string on success, else why the pack was refused.
    static std::string Unpack(const std::string& archivePath, const std::string& folder,
                              const std::string& documentsRootPath, const KeepGoing& keepGoing);

    // A relative path that stays inside the folder it is taken in: not empty, not absolute, no
    // ".." segment.
    static bool IsInsidePath(const std::string& path);
};
