// Every text colour the forms choose for themselves reads at a contrast of at least 4.5:1 against
// what stands behind it (WCAG 2, level AA), and so does the ring that shows the keyboard focus in
// a value area. The colours that the forms' own layouts fix (red labels on the grey page) stay
// as they are laid out and are not the forms' choice.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <algorithm>

#include "tests/support/contrast.h"
#include "trellium/gui/palette.h"
#include "trellium/host/form.h"
#include "trellium/host/host_window.h"
#include "trellium/host/objects.h"

namespace trellium::forms {
namespace {

using testing::contrast;
using testing::kTextContrast;

TEST(Contrast, IsMeasuredAsWcagMeasuresIt) {
    EXPECT_NEAR(contrast(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrast(gui::palette::kGrey, gui::palette::kGrey), 1.0, 1e-9);
    EXPECT_NEAR(contrast(gui::palette::kRed, gui::palette::kGrey), 2.2, 0.05);
    EXPECT_NEAR(contrast(QColor(128, 128, 128), gui::palette::kGrey), 2.2, 0.05);
}

// The value areas of every fill the forms use: the value, a selection and the focus ring.
TEST(Contrast, ValueAreasReadWellOnEveryFill) {
    for (const QColor fill :
         {gui::palette::kTeal, gui::palette::kNavy, gui::palette::kDarkRed, gui::palette::kBlue}) {
        SCOPED_TRACE(fill.name().toStdString());
        const host::ValueColours colours = host::valueColours(fill);
        EXPECT_GE(contrast(colours.text, fill), kTextContrast);
        EXPECT_GE(contrast(colours.selectedText, colours.selection), kTextContrast);
        // The focus ring, drawn in the value's colour, stands between the fill and the black
        // frame, and shows against both.
        EXPECT_GE(contrast(colours.text, Qt::black), kTextContrast);
    }
}

class BlankForm : public host::Form {
  public:
    explicit BlankForm(host::FormHost& host) : Form(host, rows()) {}

  private:
    static const std::vector<host::ObjectSpec>& rows() {
        static const std::vector<host::ObjectSpec> page{{.parent = "",
                                                         .name = "Page",
                                                         .kind = host::Kind::Page,
                                                         .rect = {0, 0, 3000, 1500},
                                                         .fill = gui::palette::kGrey}};
        return page;
    }
};

// The status line's messages and its folder, as the window draws them.
TEST(Contrast, TheStatusLineReadsWell) {
    host::HostWindow window({QStringLiteral("blank"), QStringLiteral("&Blank"),
                             [](host::FormHost& host) -> std::unique_ptr<host::Form> {
                                 return std::make_unique<BlankForm>(host);
                             }});
    window.message(QStringLiteral("A message."));
    const QList<QLabel*> texts = window.statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 2);
    const QColor background = window.statusBar()->palette().color(QPalette::Window);
    for (const QLabel* text : texts) {
        EXPECT_GE(contrast(text->palette().color(text->foregroundRole()), background),
                  kTextContrast);
    }
}

}  // namespace
}  // namespace trellium::forms
