// The tool's host on its own: what it writes for each box, and which boxes it keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tools/workdays/console_host.h"

namespace trellium::workdays {
namespace {

// A host whose standard error is a text in memory.
class ConsoleHostTest : public ::testing::Test {
  protected:
    void SetUp() override { err = ::open_memstream(&errText, &errSize); }
    void TearDown() override {
        std::fclose(err);
        std::free(errText);
    }
    std::string written() {
        std::fflush(err);
        return std::string(errText, errSize);
    }
    char* errText = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = nullptr;
};

// A batch shows a box for every line it cannot answer, millions of them: a host that no one asks
// for its boxes must keep none, or its memory grows with every line.
TEST_F(ConsoleHostTest, KeepsNoBoxThatNoOneAskedFor) {
    ConsoleHost host(err);
    for (int i = 0; i < 3; ++i) {
        host.setLineNumber(static_cast<std::size_t>(i) + 1);
        host.msgStop("Oops...", "One of the dates is blank.");
    }
    host.errorShow("Failed to open the Days-off table.");
    EXPECT_EQ(host.shownCount(), 4u);
    EXPECT_TRUE(host.takeBoxes().empty());
    EXPECT_EQ(written(),
              "line 1: Oops...: One of the dates is blank.\n"
              "line 2: Oops...: One of the dates is blank.\n"
              "line 3: Oops...: One of the dates is blank.\n"
              "line 3: Error: Failed to open the Days-off table.\n");
}

// A JSON answer lists the boxes of its own call: those shown from keepBoxes() to takeBoxes(), and
// no others.
TEST_F(ConsoleHostTest, KeepsTheBoxesShownWhileAsked) {
    ConsoleHost host(err);
    host.msgStop("Oops...", "before");
    host.keepBoxes();
    host.msgStop("Oops...", "first");
    host.errorShow("second");
    const std::vector<ShownBox> kept = host.takeBoxes();
    host.msgStop("Oops...", "after");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].kind + "|" + kept[0].title + "|" + kept[0].text, "stop|Oops...|first");
    EXPECT_EQ(kept[1].kind + "|" + kept[1].title + "|" + kept[1].text, "error|Error|second");
    EXPECT_TRUE(host.takeBoxes().empty());
    EXPECT_EQ(host.shownCount(), 4u);
}

}  // namespace
}  // namespace trellium::workdays
