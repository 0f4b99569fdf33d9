// The rows of a form's layout table that every form has: the page, its boxes and their headings,
// fields with their labels and value areas, buttons with their labels, and texts. The forms draw
// them alike but for a few choices of their own, which a LayoutStyle holds: the fonts and colours
// of the labels, how a field is framed, how a value is drawn, and the names the labels go by.
// Rectangles are in twips, relative to the parent.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "trellium/host/objects.h"

namespace trellium::forms {

struct LayoutStyle {
    // The page and its boxes.
    QColor pageFill;
    // A labeled field's outer rectangle: framed as the headings are, or not at all.
    host::Frame fieldFrame;
    // A field's label: its name ("Label", or "" for one that no method refers to), font and
    // colour.
    const char* fieldLabelName;
    host::FontStyle fieldLabelFont;
    QColor fieldLabelColour;
    // A value area: the font of its value, and the thickness of its frame in pixels (0 keeps the
    // frame style's own).
    host::FontStyle valueFont;
    int valueFrameWidth;
    // A button's label: its name, font and fill, and whether its first letter, the shortcut's, is
    // underlined.
    const char* buttonLabelName;
    host::FontStyle buttonLabelFont;
    std::optional<QColor> buttonLabelFill;
    bool underlineButtonLetter;
};

// What a labeled field takes besides its place.
struct FieldOptions {
    QString help = {};  // the hover help, which assistive technology reads as its description
    bool tabStop = true;
    bool readOnly = false;
    std::optional<QColor> fill = std::nullopt;
};

class LayoutBuilder {
  public:
    explicit LayoutBuilder(const LayoutStyle& style) : style_(style) {}

    // The page: the drawing surface of the whole form.
    host::ObjectSpec page(host::Twips rect) const;
    // A box on the page, framed with one black line unless another frame is given.
    host::ObjectSpec box(const char* name, host::Twips rect,
                         host::Frame frame = host::Frame::Box) const;
    // A box's heading ("Label"), centred in a frame of the heading style.
    host::ObjectSpec heading(const char* parent, host::Twips rect, const QString& text,
                             QColor colour, std::optional<QColor> fill = std::nullopt) const;
    // A field with a label of its own: its value area and its label are its children.
    host::ObjectSpec labeledField(const char* parent, const char* name, host::Twips rect,
                                  FieldOptions options = {}) const;
    host::ObjectSpec valueArea(const char* field, host::Twips rect, QColor fill) const;
    host::ObjectSpec fieldLabel(const char* field, host::Twips rect, const QString& text) const;
    host::ObjectSpec button(const char* parent, const char* name, host::Twips rect,
                            const QString& help = {}) const;
    // A button's text, centred on its face.
    host::ObjectSpec buttonLabel(const char* button, host::Twips rect, const QString& text,
                                 QColor colour) const;
    // A text of its own, such as a caption, or a line the form fills in as it runs ("").
    host::ObjectSpec text(const char* parent, const char* name, host::Twips rect,
                          const QString& text, host::FontStyle font, QColor colour,
                          Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const;

  private:
    LayoutStyle style_;
};

}  // namespace trellium::forms
