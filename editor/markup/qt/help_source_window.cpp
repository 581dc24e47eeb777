// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/qt/help_source_window.h"

#include "editor/core/qt/on_screen.h"
#include "editor/core/qt/qt_text.h"
#include "editor/core/text_encoding.h"
#include "editor/document/qt/display_encoding.h"
#include "editor/document/qt/findings_window.h"
#include "editor/markup/help_source_check.h"
#include "editor/markup/help_source_texts.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace quillbox {
namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 360;

// Text as its own bytes call for, made UTF-8 for the list: the bytes of a "\'hh" are
// Windows-1252 whatever the document is shown in, while letters typed into a UTF-8
// document are UTF-8.
std::string Utf8Of(const std::string& bytes) {
    return InDisplayEncoding(bytes, DisplayEncodingOf(bytes)).toStdString();
}

} // namespace

HelpSourceWindow::HelpSourceWindow(TextControl& control, QWidget* parent,
                                   std::function<void()> reveal)
    : QWidget(parent, Qt::Tool), control_(control) {
    using namespace help_source_text;
    setWindowTitle(CaptionText(kWindowTitle));
    const auto jump = [this, reveal = std::move(reveal)](int offset) {
        control_.SetSelStart(offset);
        if (reveal) reveal();
    };
    tabs = new QTabWidget(this);
    findingsList = new FindingsList(control, jump);
    topicsList = new FindingsList(control, jump);
    tabs->addTab(findingsList, CaptionText(kFindingsTab));
    tabs->addTab(topicsList, CaptionText(kTopicsTab));
    summary = new QLabel(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs, 1);
    column->addWidget(summary);
    resize(kWidth, kHeight);
    KeepOnFrameScreen(this, FirstPlace::OverFrame, parent);
}

void HelpSourceWindow::Check() {
    HelpSourceCheck check = CheckHelpSource(control_.GetTextBuffer());
    for (Finding& f : check.findings)
        f.text = Utf8Of(f.text);
    std::vector<Finding> topics;
    for (const HelpSourceTopic& t : check.topics)
        topics.push_back({t.line, t.column, Utf8Of(t.title) + "  (" + Utf8Of(t.context) + ")"});
    summary->setText(CaptionText(HelpSourceSummary(check).c_str()));
    findingsList->Show(std::move(check.findings));
    topicsList->Show(std::move(topics));
    // No topics: an empty tab, not the findings' line for a sound text.
    if (check.topics.empty()) topicsList->clear();
    show();
    raise();
    activateWindow();
    tabs->currentWidget()->setFocus(); // Enter picks the current entry at once
}

} // namespace quillbox
