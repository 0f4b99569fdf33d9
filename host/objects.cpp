#include "trellium/host/objects.h"

#include "trellium/host/accessibility.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace trellium::host {

namespace {

constexpr const char* kKindProperty = "kind";
constexpr int kTwipsPerPixel = 15;
const QColor kFrameColor(0, 0, 0);
// The ellipses' outline, in pixels, drawn in their own fill colour.
constexpr int kEllipseOutline = 2;
// The focus marks, in pixels: the caret's width, and the frame inside a button's face with its
// distance from the button's edge.
constexpr int kCaretWidth = 2;
constexpr int kFocusFrameWidth = 2;
constexpr int kFocusFrameInset = 3;
constexpr int kFocusRingWidth = 2;
constexpr int kFocusRingGap = 1;

// Points to pixels at 96 dots per inch, so that a form looks the same whatever the screen says.
int pixelsOfPoints(int points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

void paintFrame(QPainter& painter, const QRect& rect, Frame frame) {
    auto line = [&](int inset, int width) {
        painter.setPen(QPen(kFrameColor, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal half = width / 2.0;
        painter.drawRect(
            QRectF(rect).adjusted(inset + half, inset + half, -inset - half, -inset - half));
    };
    switch (frame) {
        case Frame::None:
            return;
        case Frame::Box:
            line(0, 1);
            return;
        case Frame::Value:
            line(0, 2);
            return;
        case Frame::Notes:
            line(0, 1);
            line(3, 1);
            return;
        case Frame::Heading:
            line(0, 1);
            painter.fillRect(rect.right() - 1, rect.top() + 2, 2, rect.height() - 2, kFrameColor);
            painter.fillRect(rect.left() + 2, rect.bottom() - 1, rect.width() - 2, 2, kFrameColor);
            return;
    }
}

// The thickness of a value area's frame in pixels.
int frameThicknessOf(const ObjectSpec& row) {
    const int styleWidth = row.frame == Frame::Value ? 2 : 1;
    return row.frame == Frame::None ? 0 : (row.frameWidth > 0 ? row.frameWidth : styleWidth);
}

QString valueAreaStyle(const ObjectSpec& row) {
    const QColor fill = row.fill.value_or(QColor(Qt::white));
    const ValueColours colours = valueColours(fill);
    return QStringLiteral(
               "QLineEdit { background: %1; color: %2; border: %3px solid black;"
               " padding: 0px 2px; selection-background-color: %4;"
               " selection-color: %5; }")
        .arg(fill.name(), colours.text.name())
        .arg(frameThicknessOf(row))
        .arg(colours.selection.name(), colours.selectedText.name());
}

// True when every letter of the text, as drawn at its place in the parent, lies inside oval
// (in the parent's pixels).
bool staysInside(TextObject& text, const QRect& place, const QRectF& oval) {
    text.resize(place.size());
    QImage drawn(place.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    text.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPointF centre = oval.center() - QPointF(place.topLeft());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) < 64) {
                continue;
            }
            const double dx = (x + 0.5 - centre.x()) / (oval.width() / 2);
            const double dy = (y + 0.5 - centre.y()) / (oval.height() / 2);
            if (dx * dx + dy * dy > 1.0) {
                return false;
            }
        }
    }
    return true;
}

// The text with its lines broken where the font wraps them within width.
QString brokenIntoLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines.join('\n');
}

// Closes up the letters, then shrinks the font a step, until the text stays inside the ellipse.
// The lines break where they break in the font as it was chosen, so that closing up never pulls
// a word up into a line that was already full.
void fitInside(TextObject& text, const QRect& place, const QRectF& oval) {
    if (staysInside(text, place, oval)) {
        return;
    }
    const QFont designed = text.font();
    text.setText(brokenIntoLines(text.text(), designed, text.contentsRect().width()));
    for (int shrink = 0; shrink <= 1; ++shrink) {
        for (double spacing = 0.0; spacing >= -1.0; spacing -= 0.25) {
            QFont font = designed;
            font.setPixelSize(designed.pixelSize() - shrink);
            font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
            text.setFont(font);
            if (staysInside(text, place, oval)) {
                return;
            }
        }
    }
}

QWidget* makeText(QWidget* parent, const ObjectSpec& row) {
    auto* text = new TextObject(row.fill, row.frame, parent);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, row.textColor);
    text->setPalette(palette);
    // A text is drawn in its own colour wherever it stands: on a button it would otherwise take
    // the button's text colour, as a child takes its parent's roles.
    text->setForegroundRole(QPalette::WindowText);
    QFont font = fontOf(row.font);
    QString content = row.text;
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A text sized for one line stays on one line. Where the font at hand runs a little wider
    // than the one the layout was drawn for, the letters close up rather than wrap or lose the
    // end of the text.
    const QRect rect = toPixels(row.rect);
    const QFontMetrics metrics(font);
    const bool oneLine = rect.height() < 2 * metrics.lineSpacing() && !content.contains('\n');
    text->setWordWrap(!oneLine);
    if (oneLine) {
        const int room = rect.width() - 2 * (row.frame == Frame::None ? 0 : 2);
        const int excess = metrics.horizontalAdvance(content) - room;
        if (excess > 0 && content.size() > 1) {
            font.setLetterSpacing(QFont::AbsoluteSpacing,
                                  -std::min(1.0, (excess + 1.0) / (content.size() - 1)));
        }
    }
    text->setFont(font);
    text->setAlignment(row.align);
    keepWords(text, content);
    if (row.underlineFirstLetter && !content.isEmpty()) {
        text->setTextFormat(Qt::RichText);
        text->setText(QStringLiteral("<u>%1</u>%2")
                          .arg(content.left(1).toHtmlEscaped(), content.mid(1).toHtmlEscaped()));
    } else {
        text->setTextFormat(Qt::PlainText);
        text->setText(content);
    }
    if (row.insideEllipse) {
        // Clear of the ellipse's outline, too.
        const qreal outline = kEllipseOutline;
        fitInside(
            *text, rect,
            QRectF(toPixels(*row.insideEllipse)).adjusted(outline, outline, -outline, -outline));
    }
    return text;
}

QLineEdit* makeValueArea(QWidget* parent, const ObjectSpec& row, const ObjectSpec& field) {
    auto* edit = new ValueArea(parent);
    edit->setFrameThickness(frameThicknessOf(row));
    edit->setFont(fontOf(row.valueFont));
    edit->setStyleSheet(valueAreaStyle(row));
    edit->setFrame(false);
    edit->setReadOnly(field.readOnly);
    edit->setFocusPolicy(field.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    return edit;
}

QWidget* makeObject(QWidget* parent, const ObjectSpec& row, const ObjectSpec* parentRow) {
    switch (row.kind) {
        case Kind::Page:
            return nullptr;  // the page exists already
        case Kind::Box:
            return new Panel(row.fill, row.frame, parent);
        case Kind::Group: {
            auto* group = new Panel(std::nullopt, Frame::None, parent);
            // Help bubbles show over their field; they must never take the pointer away from it.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            return group;
        }
        case Kind::Ellipse:
            return new Ellipse(row.fill.value_or(Qt::yellow), row.fill.value_or(Qt::yellow),
                               kEllipseOutline, parent);
        case Kind::Text: {
            QWidget* text = makeText(parent, row);
            if (qobject_cast<QPushButton*>(parent) != nullptr) {
                text->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click is the button's
            }
            return text;
        }
        case Kind::Button: {
            auto* button = new ButtonObject(parent);
            button->setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::NoFocus);
            // Enter pushes the button that has the focus, as Space does.
            button->setAutoDefault(true);
            return button;
        }
        case Kind::Field:
            // A field without a label of its own is itself the value area; a labeled one is an
            // outer rectangle holding its value area and its label.
            if (!row.labeled) {
                return makeValueArea(parent, row, row);
            }
            return new Panel(row.fill, row.frame, parent);
        case Kind::EditRegion:
            return makeValueArea(parent, row, parentRow != nullptr ? *parentRow : row);
    }
    return nullptr;
}

}  // namespace

ValueColours valueColours(QColor fill) {
    return {.text = Qt::white, .selectedText = fill, .selection = Qt::white};
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Page:
            return "Page";
        case Kind::Box:
            return "Box";
        case Kind::Text:
            return "Text";
        case Kind::Field:
            return "Field";
        case Kind::EditRegion:
            return "EditRegion";
        case Kind::Button:
            return "Button";
        case Kind::Group:
            return "Group";
        case Kind::Ellipse:
            return "Ellipse";
    }
    return "";
}

std::optional<Kind> kindOf(const QObject* object) {
    const QVariant value = object != nullptr ? object->property(kKindProperty) : QVariant();
    if (!value.isValid()) {
        return std::nullopt;
    }
    return static_cast<Kind>(value.toInt());
}

QRect toPixels(Twips rect) {
    auto px = [](int twips) {
        return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
    };
    return QRect(px(rect.x), px(rect.y), px(rect.width), px(rect.height));
}

QFont fontOf(FontStyle style) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    const bool bold = style != FontStyle::Regular9;
    const int points = style == FontStyle::Regular9 || style == FontStyle::Bold9            ? 9
                       : style == FontStyle::Bold12 || style == FontStyle::Bold12Underlined ? 12
                                                                                            : 10;
    font.setPixelSize(pixelsOfPoints(points));
    font.setBold(bold);
    font.setUnderline(style == FontStyle::Bold10Underlined || style == FontStyle::Bold12Underlined);
    return font;
}

void installFontSubstitutes() {
    if (!QFontDatabase::families().contains(QStringLiteral("Arial"))) {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    }
}

void buildTree(QWidget* page, const std::vector<ObjectSpec>& rows) {
    // The rows met so far by their paths. A std::map rather than a QHash: GCC, inlining the copy
    // that a QHash makes of a shared table (which this one never is), warns of an allocation
    // of SIZE_MAX bytes at the optimised link.
    std::map<QString, const ObjectSpec*> byPath;
    for (const auto& row : rows) {
        if (row.kind == Kind::Page) {
            page->setObjectName(QStringLiteral("Page"));
            page->setProperty(kKindProperty, static_cast<int>(Kind::Page));
            page->resize(toPixels(row.rect).size());
            page->setAutoFillBackground(true);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, row.fill.value_or(Qt::lightGray));
            page->setPalette(palette);
            continue;
        }
        const QString parentPath = QString::fromUtf8(row.parent);
        QWidget* parent = findObject(page, parentPath);
        Q_ASSERT_X(parent != nullptr, "buildTree", row.parent);
        if (parent == nullptr) {
            continue;
        }
        const auto parentRow = byPath.find(parentPath);
        QWidget* object =
            makeObject(parent, row, parentRow == byPath.end() ? nullptr : parentRow->second);
        if (object == nullptr) {
            continue;
        }
        object->setObjectName(QString::fromUtf8(row.name));
        object->setProperty(kKindProperty, static_cast<int>(row.kind));
        object->setGeometry(toPixels(row.rect));
        object->show();  // children appear in the order listed, each over those before it
        if (*row.name != '\0') {
            byPath.insert_or_assign(parentPath + '.' + row.name, &row);
        }
    }
    nameObjects(page, rows);
}

QWidget* findObject(QWidget* page, const QString& path) {
    const QStringList steps = path.split('.');
    if (page == nullptr || steps.isEmpty() || steps.front() != page->objectName()) {
        return nullptr;
    }
    QWidget* object = page;
    for (qsizetype i = 1; i < steps.size() && object != nullptr; ++i) {
        QWidget* next = nullptr;
        for (QObject* child : object->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && kindOf(widget) && widget->objectName() == steps[i]) {
                next = widget;
                break;
            }
        }
        object = next;
    }
    return object;
}

QString pathOf(const QWidget* object) {
    QStringList steps;
    for (const QWidget* at = object; at != nullptr && kindOf(at); at = at->parentWidget()) {
        steps.prepend(at->objectName());
        if (kindOf(at) == Kind::Page) {
            break;
        }
    }
    return steps.join('.');
}

QLineEdit* valueArea(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        return edit;
    }
    if (field == nullptr) {
        return nullptr;
    }
    for (QObject* child : field->children()) {
        if (kindOf(child) == Kind::EditRegion) {
            return qobject_cast<QLineEdit*>(child);
        }
    }
    return nullptr;
}

QWidget* objectOf(QWidget* widget) {
    if (widget != nullptr && kindOf(widget) == Kind::EditRegion) {
        return widget->parentWidget();
    }
    return widget;
}

Panel::Panel(std::optional<QColor> fill, Frame frame, QWidget* parent)
    : QWidget(parent), fill_(fill), frame_(frame) {}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_) {
        painter.fillRect(rect(), *fill_);
    }
    paintFrame(painter, rect(), frame_);
}

TextObject::TextObject(std::optional<QColor> fill, Frame frame, QWidget* parent)
    : QLabel(parent), fill_(fill), frame_(frame) {
    setMargin(frame == Frame::None ? 0 : 2);
}

void TextObject::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        if (fill_) {
            painter.fillRect(rect(), *fill_);
        }
    }
    QLabel::paintEvent(event);
    QPainter painter(this);
    paintFrame(painter, rect(), frame_);
}

ValueArea::ValueArea(QWidget* parent) : QLineEdit(parent) {}

void ValueArea::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // Over Qt's caret, which stands at the middle of the cursor's rectangle, one line high.
    const QRect cursor = cursorRect();
    const int line = fontMetrics().height();
    const QRect caret(cursor.center().x() - kCaretWidth / 2 + 1, cursor.center().y() - line / 2,
                      kCaretWidth, line);
    QPainter painter(this);
    painter.fillRect(caret.intersected(contentsRect()), palette().color(QPalette::Text));
    // The focus ring, a pixel of the fill inside the frame.
    const qreal inset = frameThickness_ + kFocusRingGap + kFocusRingWidth / 2.0;
    painter.setPen(QPen(palette().color(QPalette::Text), kFocusRingWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void ValueArea::keyPressEvent(QKeyEvent* event) {
    const QScopedValueRollback<bool> pasting(takingPaste_,
                                             takingPaste_ || event->matches(QKeySequence::Paste));
    QLineEdit::keyPressEvent(event);
}

void ValueArea::mouseReleaseEvent(QMouseEvent* event) {
    // Where the system has a selection to paste, the middle button pastes it.
    const QScopedValueRollback<bool> pasting(takingPaste_,
                                             takingPaste_ || event->button() == Qt::MiddleButton);
    QLineEdit::mouseReleaseEvent(event);
}

void ValueArea::contextMenuEvent(QContextMenuEvent* event) {
    // Paste is the one action of the menu that puts a text in, so the menu runs within this
    // event, all of it taken for the user's paste. The menu is the value area's child and goes
    // with it, should the form close while it is open.
    const QPointer<QMenu> menu = createStandardContextMenu();
    const QPointer<ValueArea> self(this);
    takingPaste_ = true;
    menu->exec(event->globalPos());
    if (self) {
        takingPaste_ = false;
        delete menu;
    }
}

void ValueArea::dropEvent(QDropEvent* event) {
    const QScopedValueRollback<bool> pasting(takingPaste_, true);
    QLineEdit::dropEvent(event);
}

void ValueArea::inputMethodEvent(QInputMethodEvent* event) {
    const QScopedValueRollback<bool> pasting(takingPaste_, true);
    QLineEdit::inputMethodEvent(event);
}

ButtonObject::ButtonObject(QWidget* parent) : QPushButton(parent) {}

void ButtonObject::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(
        QPen(kFrameColor, kFocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal inset = kFocusFrameInset + kFocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

Ellipse::Ellipse(QColor fill, QColor outline, int outlineWidth, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline), outlineWidth_(outlineWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Ellipse::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline_, outlineWidth_));
    painter.setBrush(fill_);
    const qreal half = outlineWidth_ / 2.0;
    painter.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace trellium::host
