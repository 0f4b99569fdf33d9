/*
 * Builds the rows of a form's layout table, one ObjectSpec per call, and keeps nothing between
 * calls. Rows refer to each other by name: a child carries its parent's name, so the names passed
 * here must match those of the rows they belong to. What the forms vary comes from style_, and the
 * rest is fixed here. The designated initializers must keep the order in which ObjectSpec declares
 * its members, and a member left out takes its default there.
 */
#include "trellium/forms/common/layout_builder.h"

#include <utility>

namespace trellium::forms {

using host::Kind;
using host::ObjectSpec;
using host::Twips;

// The empty parent marks the root; boxes name "Page" as their parent, so the two strings must
// change together.
ObjectSpec LayoutBuilder::page(Twips rect) const {
    return {
        .parent = "", .name = "Page", .kind = Kind::Page, .rect = rect, .fill = style_.pageFill};
}

ObjectSpec LayoutBuilder::box(const char* name, Twips rect, host::Frame frame) const {
    return {.parent = "Page",
            .name = name,
            .kind = Kind::Box,
            .rect = rect,
            .fill = style_.pageFill,
            .frame = frame};
}

// The name is fixed as "Label", unlike the labels of fields and buttons, whose names come from the
// style. Without a fill, nullopt is passed on.
ObjectSpec LayoutBuilder::heading(const char* parent, Twips rect, const QString& text,
                                  QColor colour, std::optional<QColor> fill) const {
    return {.parent = parent,
            .name = "Label",
            .kind = Kind::Text,
            .rect = rect,
            .fill = fill,
            .frame = host::Frame::Heading,
            .text = text,
            .font = host::FontStyle::Bold10,
            .textColor = colour,
            .align = Qt::AlignCenter};
}

// options is taken by value, so moving the help text out of it leaves the caller's copy alone. Tab
// stop and read-only are set on this row, not on its value area.
ObjectSpec LayoutBuilder::labeledField(const char* parent, const char* name, Twips rect,
                                       FieldOptions options) const {
    return {.parent = parent,
            .name = name,
            .kind = Kind::Field,
            .rect = rect,
            .fill = options.fill,
            .frame = style_.fieldFrame,
            .labeled = true,
            .tabStop = options.tabStop,
            .readOnly = options.readOnly,
            .help = std::move(options.help)};
}

// Has no name of its own and is tied to its field by parent alone. The fill comes from the caller,
// while font and frame width come from the style.
ObjectSpec LayoutBuilder::valueArea(const char* field, Twips rect, QColor fill) const {
    return {.parent = field,
            .name = "",
            .kind = Kind::EditRegion,
            .rect = rect,
            .fill = fill,
            .frame = host::Frame::Value,
            .valueFont = style_.valueFont,
            .frameWidth = style_.valueFrameWidth};
}

ObjectSpec LayoutBuilder::fieldLabel(const char* field, Twips rect, const QString& text) const {
    return {.parent = field,
            .name = style_.fieldLabelName,
            .kind = Kind::Text,
            .rect = rect,
            .text = text,
            .font = style_.fieldLabelFont,
            .textColor = style_.fieldLabelColour};
}

// Carries no text: the caption is a separate row from buttonLabel, whose parent is this button's
// name.
ObjectSpec LayoutBuilder::button(const char* parent, const char* name, Twips rect,
                                 const QString& help) const {
    return {.parent = parent,
            .name = name,
            .kind = Kind::Button,
            .rect = rect,
            .tabStop = true,
            .help = help};
}

ObjectSpec LayoutBuilder::buttonLabel(const char* button, Twips rect, const QString& text,
                                      QColor colour) const {
    return {.parent = button,
            .name = style_.buttonLabelName,
            .kind = Kind::Text,
            .rect = rect,
            .fill = style_.buttonLabelFill,
            .text = text,
            .font = style_.buttonLabelFont,
            .textColor = colour,
            .underlineFirstLetter = style_.underlineButtonLetter,
            .align = Qt::AlignCenter};
}

// Takes font and colour from the caller rather than the style, and sets neither fill nor frame.
ObjectSpec LayoutBuilder::text(const char* parent, const char* name, Twips rect,
                               const QString& text, host::FontStyle font, QColor colour,
                               Qt::Alignment align) const {
    return {.parent = parent,
            .name = name,
            .kind = Kind::Text,
            .rect = rect,
            .text = text,
            .font = font,
            .textColor = colour,
            .align = align};
}

}  // namespace trellium::forms
