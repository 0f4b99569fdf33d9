// The shipped holiday rules, taken by their bare names: what a rules folder offers, the names that
// can never reach another folder, and the folder a program of this build finds.
#include "trellium/days_off/rules/shipped_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/days_off_fixture.h"

namespace trellium::days_off {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ShippedRulesTest : public ::testing::Test {
  protected:
    // A rules folder holding two rules files, a file of another kind, a folder named like a
    // rules file, and, beside the folder, a rules file that a name must never reach.
    void SetUp() override {
        fs::create_directories(folder);
        for (const char* name :
             {"us-federal.rules", "company.rules", "notes.txt", "../outside.rules"}) {
            std::ofstream(folder / name) << "January 1: New Year's Day\n";
        }
        fs::create_directory(folder / "folder.rules");
    }

    trellium::testing::WorkingDirectory dir;
    const fs::path folder = dir.path() / "rules";
};

TEST_F(ShippedRulesTest, TheNamesAreThoseOfTheRulesFilesInAlphabeticalOrder) {
    EXPECT_EQ(shippedRulesNames(folder), (Names{"company", "us-federal"}));
    EXPECT_EQ(shippedRulesList(shippedRulesNames(folder)), "company, us-federal");
}

TEST_F(ShippedRulesTest, AMissingFolderShipsNothing) {
    EXPECT_EQ(shippedRulesNames(dir.path() / "none"), Names{});
    EXPECT_EQ(shippedRulesNames(fs::path{}), Names{});
    EXPECT_EQ(shippedRulesList({}), "none");
    EXPECT_EQ(shippedRulesFile("company", dir.path() / "none"), std::nullopt);
}

TEST_F(ShippedRulesTest, ABareNameGivesItsFile) {
    EXPECT_EQ(shippedRulesFile("us-federal", folder), folder / "us-federal.rules");
}

// Only a plain word names a shipped file: a path, a name with its extension, or a file that is no
// rules file is not one.
TEST_F(ShippedRulesTest, NothingButAShippedRulesFileIsFoundByName) {
    for (const char* name : {"../outside", "rules/../../outside", "/etc/passwd", "us-federal.rules",
                             "notes", "folder", "", "US-FEDERAL", "us federal", "company\n"}) {
        EXPECT_EQ(shippedRulesFile(name, folder), std::nullopt) << name;
    }
}

// A program of this build finds the copy of examples/rules that the build keeps beside its bin/,
// as an installed one finds share/trellium/rules.
TEST(ShippedRulesFolderTest, AProgramOfTheBuildFindsTheExampleRules) {
    const Names names = shippedRulesNames();
    for (const char* name : {"company", "england-and-wales", "us-federal"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    const auto usFederal = shippedRulesFile("us-federal");
    ASSERT_TRUE(usFederal.has_value());
    EXPECT_EQ(usFederal->parent_path(), shippedRulesFolder());
}

}  // namespace
}  // namespace trellium::days_off
