#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "shell/settings_file.h"

namespace vq {
namespace {

std::string contents(const QString& path) {
    std::ifstream in(path.toStdString());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream(path.toStdString()) << text;
}

struct SettingsFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.path() + "/Tessivar/VurtleQuimp.conf";
};

TEST_F(SettingsFileTest, NamesCompareWithoutCaseAndAWriteReplacesAnyCase) {
    writeFile(path, "[General]\nHiScoreA=57\nkey2=x\n");
    SettingsFile file(path);
    EXPECT_EQ(readInteger(file, "HiscoreA", 0), 57);
    EXPECT_EQ(readInteger(file, "Key2", 16), 16);
    EXPECT_TRUE(writeInteger(file, "Key2", 16));
    EXPECT_TRUE(writeInteger(file, "HISCOREA", 60));
    const std::string text = contents(path);
    EXPECT_EQ(text.find("key2"), std::string::npos) << text;
    EXPECT_EQ(text.find("HiScoreA"), std::string::npos) << text;
    EXPECT_NE(text.find("Key2=16"), std::string::npos) << text;
    EXPECT_NE(text.find("HISCOREA=60"), std::string::npos) << text;
}

TEST_F(SettingsFileTest, EveryWriteIsOnDiskWhenItReturnsAndReadByTheNextRun) {
    {
        SettingsFile file(path);
        EXPECT_FALSE(file.readText("SoundMode"));
        ASSERT_TRUE(writeInteger(file, "SoundMode", -1));
        EXPECT_NE(contents(path).find("SoundMode=-1"), std::string::npos);
    }
    SettingsFile next(path);
    EXPECT_EQ(readInteger(next, "soundmode", 7), -1);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeMadeFailsTheWriteAndNothingElse) {
    // A plain file where the folder should be: no user can write there.
    writeFile(dir.path() + "/Tessivar", "in the way");
    SettingsFile file(path);
    EXPECT_FALSE(writeInteger(file, "Key1", 17));
    EXPECT_EQ(readInteger(file, "Key1", 3), 3);
    EXPECT_FALSE(writeInteger(file, "HiScoreA", 5));
}

TEST_F(SettingsFileTest, GarbageReadsAsDefaultsAndIsSetAsideByTheNextWrite) {
    const std::string garbage("\x01\x02 not a settings file \xff\n[[[\n=\n", 30);
    writeFile(path, garbage);
    SettingsFile file(path);
    EXPECT_EQ(readInteger(file, "Key1", 17), 17);
    EXPECT_TRUE(writeInteger(file, "Key1", 17));
    EXPECT_TRUE(writeInteger(file, "Key2", 16));
    SettingsFile next(path);
    EXPECT_EQ(readInteger(next, "Key1", 0), 17);
    EXPECT_EQ(readInteger(next, "Key2", 0), 16);
    EXPECT_EQ(contents(path + ".corrupt"), garbage);
}

}  // namespace
}  // namespace vq
