#pragma once

// Permissions do not bind root, and the tests run as root on the build
// machines. For the length of one scope, this makes the test an unprivileged
// user: as root, the process takes the effective user and group of nobody
// (65534), which the permission checks of open, rename and access follow, and
// gives that user the test's folder. As any other user, nothing changes:
// permissions bind it already. Leaving the scope makes the test root again
// (the saved user id stays root throughout).

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lexmoor::testing {

class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    explicit AsUnprivilegedUser(const std::string& folder) {
        if (geteuid() != 0) return;
        std::error_code ignored;
        GiveAway(folder);
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            GiveAway(it->path().string());
        }
        groups_.resize(static_cast<std::size_t>(getgroups(0, nullptr)));
        getgroups(static_cast<int>(groups_.size()), groups_.data());
        if (setgroups(0, nullptr) != 0 || setegid(kNobody) != 0 || seteuid(kNobody) != 0) {
            restore();
            return;
        }
        dropped_ = true;
    }
    ~AsUnprivilegedUser() {
        if (dropped_) restore();
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // False when the test is root and could not become nobody (a container
    // without the right to change ids): the test should be skipped.
    bool bound() const { return geteuid() != 0; }

private:
    static void GiveAway(const std::string& path) {
        if (lchown(path.c_str(), kNobody, kNobody) != 0) {
            // Left as it is: the test then fails on what it checks.
        }
    }
    void restore() {
        if (seteuid(0) != 0 || setegid(0) != 0 || setgroups(groups_.size(), groups_.data()) != 0) {
            std::terminate();  // a test that cannot become root again must not go on
        }
    }

    std::vector<gid_t> groups_;
    bool dropped_ = false;
};

}  // namespace lexmoor::testing
