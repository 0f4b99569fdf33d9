// Forms as trees of named objects: the object kinds, building a tree from its layout table, and
// finding an object by its path from the page ("Page.CalcDateBox.PrevWorkDayField").
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace trellium::host {

// The kind of each object, kept in its "kind" property.
enum class Kind { Page, Box, Text, Field, EditRegion, Button, Group, Ellipse };
const char* kindName(Kind kind);
// The kind of a widget of a form tree; nullopt for a widget that belongs to no tree.
std::optional<Kind> kindOf(const QObject* object);

// A rectangle in twips, relative to the parent's top-left corner.
struct Twips {
    int x, y, width, height;
};
// 15 twips make one pixel; Qt's own scaling does the rest.
QRect toPixels(Twips rect);

enum class Frame {
    None,
    Box,      // the boxes: one black line
    Notes,    // the notes box: a double black line
    Heading,  // box headings: a black line with a heavier lower and right edge
    Value,    // value areas and unlabeled fields: two black lines
};

enum class FontStyle { Regular9, Bold9, Bold10, Bold10Underlined, Bold12, Bold12Underlined };
// Arial (Liberation Sans where Arial is missing) at the size given in points at 96 dots per inch.
QFont fontOf(FontStyle style);
// Maps Arial to Liberation Sans when the system has no Arial; call once before building forms.
void installFontSubstitutes();

// One row of a form's layout table. Children follow their parent and are listed in drawing order.
struct ObjectSpec {
    const char* parent;  // path of the parent from the page: "Page", "Page.UserInfoBox"
    const char* name;    // "" for an object that no method refers to
    Kind kind;
    Twips rect;
    std::optional<QColor> fill = std::nullopt;
    Frame frame = Frame::None;
    QString text = {};
    FontStyle font = FontStyle::Regular9;
    QColor textColor = Qt::black;
    // Texts: the first letter in the underlined font, the rest in the plain one.
    bool underlineFirstLetter = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // Texts: an ellipse, in the parent's twips, that every letter must stay inside. Where the
    // font at hand runs wider than the one the layout was drawn for, the letters close up, and
    // if that is not enough the font shrinks by a step.
    std::optional<Twips> insideEllipse = std::nullopt;
    // Fields: whether the field has a label of its own (then its value area and label are its
    // children), whether Tab stops there, and whether the user may change the value.
    bool labeled = false;
    bool tabStop = false;
    bool readOnly = false;
    // Value areas (and unlabeled fields): the font of the value, and the thickness of the frame
    // in pixels where it differs from the frame style's own (0 keeps the style's thickness).
    FontStyle valueFont = FontStyle::Regular9;
    int frameWidth = 0;
    // Unlabeled fields: the name of the text beside them, a child of the same parent, whose
    // words name them to assistive technology (labeled fields and buttons are named by their
    // own label).
    const char* labelledBy = nullptr;
    // Fields and buttons: the help the user gets while the pointer rests on the object, which
    // assistive technology reads as its description.
    QString help = {};
};

// Builds the objects of the table under page, which becomes the object named "Page", and names
// them to assistive technology (host/accessibility.h).
void buildTree(QWidget* page, const std::vector<ObjectSpec>& rows);

// The object at a path from the page ("Page.UserInfoBox.DateField"), or nullptr. Each step names
// a child of the object before it.
QWidget* findObject(QWidget* page, const QString& path);
// The path of an object from its page, unnamed steps written as "".
QString pathOf(const QWidget* object);

// The value area of a field: the field itself when it has no label, else its edit region.
QLineEdit* valueArea(QWidget* field);
// The field whose value area a widget is, or the widget itself.
QWidget* objectOf(QWidget* widget);

// A rectangle with an optional fill and frame: the page, a box, the outer rectangle of a labeled
// field, or (with neither) a group.
class Panel : public QWidget {
    Q_OBJECT
  public:
    Panel(std::optional<QColor> fill, Frame frame, QWidget* parent);
    std::optional<QColor> fill() const { return fill_; }
    Frame frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QColor> fill_;
    Frame frame_;
};

// A text drawn in its rectangle, with an optional fill and frame. Shown as plain text, never as
// markup, unless its first letter is underlined (a fixed text of the form).
class TextObject : public QLabel {
    Q_OBJECT
  public:
    TextObject(std::optional<QColor> fill, Frame frame, QWidget* parent);
    std::optional<QColor> fill() const { return fill_; }
    Frame frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QColor> fill_;
    Frame frame_;
};

// The colours a value area shows on its fill: the value in white; a selection in the fill's own
// colour on white, so that selecting turns the field inside out. The keyboard focus is a ring in
// the value's colour just inside the frame.
struct ValueColours {
    QColor text;
    QColor selectedText;
    QColor selection;
};
ValueColours valueColours(QColor fill);

// The value area of a field: a line edit whose caret shows plainly on the dark fills of the forms.
// Qt's own caret is one pixel wide and drawn by inverting what lies under it, faint on teal and
// navy; this one is two pixels of the value's white and shows whenever the field has the focus,
// in a read-only field too, which otherwise would give no sign of the focus at all. While it has
// the focus, a ring of the same white stands a pixel inside its frame, so that the field that takes
// the typing is plain to see from across the form.
//
// The value area also tells the user's pastes from texts that the program sets: a field's typing
// rules may take a pasted text key by key, as if typed, while a text the program sets is the
// program's own and must never be cut down.
class ValueArea : public QLineEdit {
    Q_OBJECT
  public:
    explicit ValueArea(QWidget* parent);

    // The thickness of the frame in pixels, inside which the focus ring stands.
    void setFrameThickness(int pixels) { frameThickness_ = pixels; }

    // True while the user puts a text in at once: a paste (by its keys, from the context menu,
    // or with the middle button), a drop, or the text of an input method.
    bool takingPaste() const { return takingPaste_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    bool takingPaste_ = false;
    int frameThickness_ = 0;
};

// A push button whose focus shows as a black frame around the inside of its face.
class ButtonObject : public QPushButton {
    Q_OBJECT
  public:
    explicit ButtonObject(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A filled ellipse inscribed in its rectangle.
class Ellipse : public QWidget {
    Q_OBJECT
  public:
    Ellipse(QColor fill, QColor outline, int outlineWidth, QWidget* parent);
    QColor fill() const { return fill_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor outline_;
    int outlineWidth_;
};

}  // namespace trellium::host
