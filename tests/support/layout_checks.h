// What a person sees of a form's object tree as built, checked on the real widgets rather than
// against a second copy of the layout table: every object lies inside its parent, no two objects
// side by side lie over each other, every text shows whole in its rectangle in its own font, and
// every field and button is visible where a click reaches it. Each check answers the faults it
// finds, one line each, so that a test can also show that it finds them.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "trellium/host/objects.h"

namespace trellium::testing {

// The colours that the forms' design names, as a person checks them on the screen.
namespace design {
inline const QColor kGrey(192, 192, 192);
inline const QColor kTeal(0, 128, 128);
inline const QColor kNavy(0, 0, 128);
inline const QColor kDarkRed(194, 0, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
}  // namespace design

// The objects of the tree under `root`, depth first, children in drawing order.
inline std::vector<QWidget*> objectsUnder(QWidget* root) {
    std::vector<QWidget*> objects;
    for (QObject* child : root->children()) {
        auto* object = qobject_cast<QWidget*>(child);
        if (object != nullptr && host::kindOf(object)) {
            objects.push_back(object);
            const std::vector<QWidget*> below = objectsUnder(object);
            objects.insert(objects.end(), below.begin(), below.end());
        }
    }
    return objects;
}

// An object as a fault names it: its path, its kind and its rectangle in its parent's pixels.
inline std::string describe(const QWidget* object) {
    const QRect r = object->geometry();
    const auto kind = host::kindOf(object);
    return host::pathOf(object).toStdString() + " (" + (kind ? host::kindName(*kind) : "widget") +
           " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// The text as a person reads it: the words of a text drawn as markup, a plain text as it is.
inline QString shownText(const QLabel* label) {
    if (label->textFormat() != Qt::RichText) {
        return label->text();
    }
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Objects that stick out of their parent, where the parent would cut them off; the page, too,
// must lie inside the window's inner area.
inline std::vector<std::string> objectsOutsideTheirParent(QWidget* page) {
    std::vector<std::string> faults;
    std::vector<QWidget*> objects = objectsUnder(page);
    objects.insert(objects.begin(), page);
    for (const QWidget* object : objects) {
        const QWidget* parent = object->parentWidget();
        if (parent != nullptr && !parent->rect().contains(object->geometry())) {
            faults.push_back(describe(object) + " sticks out of " + describe(parent));
        }
    }
    return faults;
}

// A help bubble is drawn over whatever lies beneath it, by design, and its ellipses over one
// another; everything else stands beside its siblings, never over them.
inline bool standsApart(const QWidget* object) {
    const auto kind = host::kindOf(object);
    return kind != host::Kind::Group && kind != host::Kind::Ellipse;
}

// Pairs of objects of one parent that lie over each other, so that one hides part of the other.
inline std::vector<std::string> overlappingSiblings(QWidget* page) {
    std::vector<std::string> faults;
    std::vector<QWidget*> parents = objectsUnder(page);
    parents.insert(parents.begin(), page);
    for (QWidget* parent : parents) {
        if (!standsApart(parent)) {
            continue;
        }
        std::vector<QWidget*> children;
        for (QObject* child : parent->children()) {
            auto* object = qobject_cast<QWidget*>(child);
            if (object != nullptr && host::kindOf(object) && standsApart(object)) {
                children.push_back(object);
            }
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                if (children[i]->geometry().intersects(children[j]->geometry())) {
                    faults.push_back(describe(children[i]) + " and " + describe(children[j]) +
                                     " overlap");
                }
            }
        }
    }
    return faults;
}

// Where the label draws its text.
inline QRect roomOf(const QLabel* label) {
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

// How much room the text needs there in the label's own font, wrapped at spaces within the width
// where the label wraps, to the fraction of a pixel.
inline QSizeF neededBy(const QLabel* label) {
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetricsF(label->font())
        .boundingRect(QRectF(roomOf(label)), flags, shownText(label))
        .size();
}

// Texts that do not show whole: a line that runs past the rectangle's edge (a fraction of a pixel
// beyond it shows nothing), a word too long for the width, or more lines than the height holds.
inline std::vector<std::string> textsThatDoNotFit(QWidget* page) {
    std::vector<std::string> faults;
    for (const QWidget* object : objectsUnder(page)) {
        const auto* label = qobject_cast<const QLabel*>(object);
        if (label == nullptr || host::kindOf(object) != host::Kind::Text ||
            shownText(label).isEmpty()) {
            continue;
        }
        const QSize room = roomOf(label).size();
        const QSize needed(static_cast<int>(std::lround(neededBy(label).width())),
                           static_cast<int>(std::lround(neededBy(label).height())));
        if (needed.width() > room.width() || needed.height() > room.height()) {
            faults.push_back(describe(object) + ": \"" + shownText(label).toStdString() +
                             "\" needs " + std::to_string(needed.width()) + "x" +
                             std::to_string(needed.height()) + " and has " +
                             std::to_string(room.width()) + "x" + std::to_string(room.height()));
        }
    }
    return faults;
}

// The value areas and buttons of the tree: what a person types into, reads a result from, or
// pushes.
inline std::vector<QWidget*> fieldsAndButtons(QWidget* page) {
    std::vector<QWidget*> found;
    for (QWidget* object : objectsUnder(page)) {
        if (qobject_cast<QLineEdit*>(object) != nullptr ||
            qobject_cast<QPushButton*>(object) != nullptr) {
            found.push_back(object);
        }
    }
    return found;
}

// Fields and buttons that a person cannot see or reach: hidden, without size, outside the
// window's inner area, or covered where a click would fall (the middle), so that the click goes
// to something else.
inline std::vector<std::string> unreachableFieldsAndButtons(QWidget* page) {
    std::vector<std::string> faults;
    QWidget* inner = page->parentWidget() != nullptr ? page->parentWidget() : page;
    for (QWidget* object : fieldsAndButtons(page)) {
        const QRect inWindow(object->mapTo(inner, QPoint(0, 0)), object->size());
        if (!object->isVisibleTo(inner) || object->width() < 8 || object->height() < 8) {
            faults.push_back(describe(object) + " is not shown");
        } else if (!inner->rect().contains(inWindow)) {
            faults.push_back(describe(object) + " lies outside the window");
        } else {
            QWidget* hit = inner->childAt(inWindow.center());
            if (hit != object && !object->isAncestorOf(hit)) {
                faults.push_back(describe(object) + " is covered by " +
                                 (hit != nullptr ? describe(hit) : std::string("nothing")));
            }
        }
    }
    return faults;
}

// Every check at once, on the page as it stands.
inline void expectWhatAPersonSeesHoldsTogether(QWidget* page) {
    const std::vector<std::string> none;
    EXPECT_EQ(objectsOutsideTheirParent(page), none);
    EXPECT_EQ(overlappingSiblings(page), none);
    EXPECT_EQ(textsThatDoNotFit(page), none);
    EXPECT_EQ(unreachableFieldsAndButtons(page), none);
}

}  // namespace trellium::testing
