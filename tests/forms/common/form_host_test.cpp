// The machinery every form stands on, through a small form of its own: objects resolved when the
// form is built.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "host_window.h"
#include "recording_alerts.h"

namespace trellium::testing {
namespace {

using host::Kind;

// A page with one labeled field and one button.
const std::vector<host::ObjectSpec>& smallLayout() {
    static const std::vector<host::ObjectSpec> rows{
        {.parent = "", .name = "Page", .kind = Kind::Page, .rect = {0, 0, 3000, 1500}},
        {.parent = "Page",
         .name = "DateField",
         .kind = Kind::Field,
         .rect = {0, 0, 3000, 390},
         .labeled = true,
         .tabStop = true},
        {.parent = "Page.DateField",
         .name = "",
         .kind = Kind::EditRegion,
         .rect = {1500, 0, 1500, 390}},
        {.parent = "Page.DateField",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {0, 0, 1500, 390},
         .text = "Date"},
        {.parent = "Page",
         .name = "CalcButton",
         .kind = Kind::Button,
         .rect = {0, 600, 1500, 555},
         .tabStop = true},
    };
    return rows;
}

// A form that resolves one object at a path of the test's choosing, as the given kind.
template <class T>
class ResolvingForm : public host::Form {
  public:
    ResolvingForm(host::FormHost& host, const QString& path)
        : Form(host, smallLayout()), object_(resolve<T>(path)) {}
    T* resolved() const { return object_; }

  private:
    T* object_;
};

template <class T>
host::FormEntry resolvingEntry(const char* path) {
    return {QStringLiteral("small"), QStringLiteral("&Small"),
            [path](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<ResolvingForm<T>>(host, QString::fromUtf8(path));
            }};
}

// Builds the window of a form resolving path as T; the message of the failure, or "" when none.
template <class T>
std::string failureOfBuilding(const char* path) {
    RecordingAlerts alerts;
    try {
        host::HostWindow window(resolvingEntry<T>(path), {}, alerts);
        return "";
    } catch (const host::LayoutError& error) {
        return error.what();
    }
}

TEST(FormResolve, ObjectsResolveToTheirWidgetsWhenTheFormIsBuilt) {
    RecordingAlerts alerts;
    host::HostWindow window(resolvingEntry<QPushButton>("Page.CalcButton"), {}, alerts);
    auto& form = static_cast<ResolvingForm<QPushButton>&>(window.form());
    EXPECT_EQ(form.resolved(), form.object(QStringLiteral("Page.CalcButton")));
    EXPECT_EQ(failureOfBuilding<QLabel>("Page.DateField.Label"), "");
}

TEST(FormResolve, AWrongPathOrKindFailsAsTheFormIsBuiltNamingThePath) {
    struct Case {
        std::string failure;
        const char* path;
        const char* mentions;  // besides the path
    };
    const Case cases[] = {
        {failureOfBuilding<QPushButton>("Page.CalcButon"), "Page.CalcButon", "QPushButton"},
        {failureOfBuilding<QPushButton>("Page.DateField"), "Page.DateField", "QPushButton"},
        {failureOfBuilding<QLabel>("UserInfoBox.DateField.Label"), "UserInfoBox.DateField.Label",
         "QLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(c.failure.find(c.path), std::string::npos) << c.failure;
        EXPECT_NE(c.failure.find(c.mentions), std::string::npos) << c.failure;
    }
}

}  // namespace
}  // namespace trellium::testing
