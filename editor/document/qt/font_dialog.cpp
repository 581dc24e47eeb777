// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/font_dialog.h"
#include "editor/core/qt/on_screen.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <cstdlib>
#include <memory>

namespace quillbox {

namespace {

// Qt's own font dialog lists fonts of any writing system until its writing-system box
// says otherwise; the box is set to Latin, the characters a document shows, and held there.
void OfferLatinFontsOnly(QFontDialog& dialog) {
    const QString latin = QFontDatabase::writingSystemName(QFontDatabase::Latin);
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        const int at = box->findText(latin);
        if (at < 0) continue;
        box->setCurrentIndex(at);
        box->setEnabled(false);
        return;
    }
}

// The family's upright style of normal weight ("Regular", "Book", ...), else its upright
// style nearest that weight; empty for a family without styles.
QString RegularStyleOf(const QString& family) {
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        // italic() answers for italic styles only, not oblique ones: the font's own style does.
        if (QFontDatabase::font(family, style, 10).style() != QFont::StyleNormal) continue;
        const int distance = std::abs(QFontDatabase::weight(family, style) - QFont::Normal);
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

// Qt's dialog keeps the style's name when another family is picked, and where the new
// family has no style of that name it takes the first in its list, which may be italic
// ("Oblique" for DejaVu Sans Mono): a newly picked family starts on its regular style.
void StartFamiliesOnTheirRegularStyle(QFontDialog& dialog) {
    auto family = std::make_shared<QString>(dialog.currentFont().family());
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog,
                     [&dialog, family](const QFont& font) {
                         if (font.family() == *family) return;
                         *family = font.family();
                         const QString regular = RegularStyleOf(font.family());
                         if (regular.isEmpty() || regular == font.styleName()) return;
                         QFont upright = font;
                         upright.setStyleName(regular);
                         dialog.setCurrentFont(upright);
                     });
}

} // namespace

std::optional<QFont> AskFont(QWidget* parent, const QFont& initial) {
    QFontDialog dialog(initial, parent);
    KeepOnFrameScreen(&dialog);
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::MonospacedFonts |
                      QFontDialog::ProportionalFonts);
    OfferLatinFontsOnly(dialog);
    // The list holds the fonts themselves, not the names fontconfig maps onto them
    // ("Courier New" is Liberation Mono here): it starts on the font the window shows.
    QFont shown = initial;
    shown.setFamily(QFontInfo(initial).family());
    dialog.setCurrentFont(shown);
    StartFamiliesOnTheirRegularStyle(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

} // namespace quillbox
