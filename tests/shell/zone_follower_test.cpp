// Following the time zone: the local time of the C library changes with the
// zone file that TZ names, however the file changes, without a restart.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/zone_follower.h"

namespace vq {
namespace {

namespace fs = std::filesystem;
const fs::path kZones = "/usr/share/zoneinfo/Etc";

// The offset of the local time from UTC, in hours, as the C library has it.
int localOffsetHours() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 3600);
}

class ZoneFollowerTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ASSERT_TRUE(fs::exists(kZones / "GMT+5")) << "no zone files: install tzdata";
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        unsetenv("TZDIR");
        tzset();
    }
    QTemporaryDir dir_;
    std::optional<std::string> saved_;
};

TEST_F(ZoneFollowerTest, FollowsTheFileTzNamesHoweverItChanges) {
    struct Naming {
        const char* what;
        std::string tz;  // relative names are looked up in TZDIR, the test's folder
        fs::path file;
    };
    const fs::path folder = dir_.path().toStdString();
    fs::create_directories(folder / "Test");
    const Naming namings[] = {
        {"a file", (folder / "zone").string(), folder / "zone"},
        {"a file after a colon", ":" + (folder / "colon").string(), folder / "colon"},
        {"a zone by name", "Test/Zone", folder / "Test/Zone"},
    };
    setenv("TZDIR", folder.c_str(), 1);
    for (const Naming& naming : namings) {
        fs::copy_file(kZones / "GMT+5", naming.file, fs::copy_options::overwrite_existing);
        setenv("TZ", naming.tz.c_str(), 1);
        tzset();
        ZoneFollower follower;
        EXPECT_EQ(follower.file(), naming.file.string()) << naming.what;
        follower.follow();
        EXPECT_EQ(localOffsetHours(), -5) << naming.what;

        // timedatectl's way: another file renamed into place.
        fs::copy_file(kZones / "GMT-9", naming.file.string() + ".new");
        fs::rename(naming.file.string() + ".new", naming.file);
        follower.follow();
        EXPECT_EQ(localOffsetHours(), 9) << naming.what << ", renamed into place";

        // Rewritten where it lies, within the second it was read in.
        fs::copy_file(kZones / "GMT-3", naming.file, fs::copy_options::overwrite_existing);
        follower.follow();
        EXPECT_EQ(localOffsetHours(), 3) << naming.what << ", rewritten";
        EXPECT_EQ(std::getenv("TZ"), naming.tz) << naming.what << ": TZ is left as it was";
    }
}

TEST_F(ZoneFollowerTest, AZoneWithoutAFileNeedsNoFollowing) {
    for (const char* tz : {"", "CET-1CEST,M3.5.0,M10.5.0/3", ":"}) {
        setenv("TZ", tz, 1);
        ZoneFollower follower;
        EXPECT_EQ(follower.file(), "") << "TZ=" << tz;
        follower.follow();
    }
    unsetenv("TZ");
    EXPECT_EQ(ZoneFollower().file(), "/etc/localtime");
}

}  // namespace
}  // namespace vq
