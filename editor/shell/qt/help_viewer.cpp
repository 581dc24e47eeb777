// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/help_viewer.h"
#include "editor/core/qt/on_screen.h"

#include "editor/core/qt/qt_text.h"
#include "editor/shell/help_texts.h"
#include "editor/shell/qt/help_search_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quillbox {

namespace {

// Links inside a page name their topic as "topic:ID".
const QString kTopicScheme = QStringLiteral("topic");

// Text from the help file is put into HTML, so its angle brackets, ampersands and quotes have to
// be escaped or they would be taken for markup.
QString Escaped(const std::string& text) {
    return DisplayText(text).toHtmlEscaped();
}

// The topic as a page: its title, then its lines as they are written (the blanks kept, so
// the tables of the keyboard map stand in columns), the links underlined.
QString TopicPage(const HelpTopic& topic) {
    QString body;
    for (const HelpLine& line : topic.text) {
        for (const HelpSpan& span : line) {
            if (span.target.empty())
                body += Escaped(span.text);
            else
                body +=
                    QStringLiteral("<a href=\"%1:%2\">%3</a>")
                        .arg(kTopicScheme, QString::fromStdString(span.target), Escaped(span.text));
        }
        // The pre-wrap style of the paragraph below shows this newline as a line break.
        body += QLatin1Char('\n');
    }
    // Both texts go in through one arg call, which fills the places in a single pass, so a percent
    // sign and digit in the topic's own text are left alone.
    return QStringLiteral("<h2>%1</h2><p style=\"white-space: pre-wrap\">%2</p>")
        .arg(Escaped(topic.title), body);
}

// Empty when the file has no faults, so the caller can append the result without asking.
QString FaultsPage(const HelpFile& file) {
    if (file.faults.empty()) return {};
    QString list;
    for (const HelpFault& fault : file.faults)
        list += QStringLiteral("<li>%1</li>")
                    .arg(CaptionText(help_text::kFaultLine)
                             .arg(fault.line)
                             .arg(DisplayText(fault.what).toHtmlEscaped()));
    return QStringLiteral("<hr><p>%1</p><ul>%2</ul>")
        .arg(CaptionText(help_text::kFileFaults), list);
}

} // namespace

HelpViewer::HelpViewer(Locator locateFile, QWidget* parent)
    : QWidget(parent, Qt::Window), locateFile_(std::move(locateFile)) {
    using namespace help_text;
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(CaptionText(kViewerCaption));
    page = new QTextBrowser(this);
    // The browser must not try to load topic links as documents itself; anchorClicked still comes,
    // and FollowLink resolves them.
    page->setOpenLinks(false);
    page->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    contentsButton = new QPushButton(CaptionText(kContentsButton), this);
    searchButton = new QPushButton(CaptionText(kSearchButton), this);
    backButton = new QPushButton(CaptionText(kBackButton), this);
    backButton->setEnabled(false);
    search = new HelpSearchWindow(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(searchButton);
    buttons->addWidget(backButton);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(page, 1);
    resize(640, 520);
    KeepOnFrameScreen(this);

    connect(contentsButton, &QPushButton::clicked, this, [this] { ShowContents(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { ShowKeywordSearch(""); });
    connect(backButton, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(page, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
    // The index fits file_ because Load hands the file to the search each time it replaces it.
    connect(search, &HelpSearchWindow::TopicChosen, this,
            [this](std::size_t topic) { ShowTopic(file_.topics.at(topic)); });
}

// Replaces file_ as a whole, so a topic pointer or reference taken before a Load must not be used
// after it. That is why the history keeps ids, which are looked up again in the new file.
bool HelpViewer::Load() {
    path_ = locateFile_();
    const HelpFileBytes read = ReadHelpFileBytes(path_);
    file_ = read.read ? ParseHelpFile(read.bytes) : HelpFile{};
    // The address is the same each time; the call is what makes the search rebuild its matches
    // from the new contents.
    search->SetFile(&file_);
    if (!read.read || file_.topics.empty()) {
        // The topics shown before are gone with the file, and there is nothing to search.
        backIds_.clear();
        // This has to happen before ShowReport, which would otherwise push the old id and enable
        // Back.
        currentId_.clear();
        search->hide();
    }
    // Tested before the topics, since an unreadable file has none either and would get the wrong
    // report.
    if (!read.read) {
        ShowReport(CaptionText(help_text::kFileUnreadable)
                       .arg(FromPath(path_), QString::fromStdString(read.error)));
        return false;
    }
    if (file_.topics.empty()) {
        ShowReport(CaptionText(help_text::kFileWithoutTopics).arg(FromPath(path_)));
        return false;
    }
    return true;
}

void HelpViewer::ShowContents() {
    // Load returns true only when the file has at least one topic, which the dereference counts
    // on.
    if (Load()) ShowTopic(*ContentsTopic(file_));
    Present();
}

void HelpViewer::ShowKeywordSearch(const std::string& partialKeyword) {
    if (!Load()) return Present();
    // The viewer comes up first so that the search window, opened next, ends in front with the
    // keyboard.
    Present();
    search->Open(DisplayText(partialKeyword));
}

void HelpViewer::ShowTopicWithKeyword(const std::string& keyword) {
    if (Load()) {
        if (const HelpTopic* topic = TopicWithKeyword(file_, keyword))
            ShowTopic(*topic);
        else
            ShowReport(CaptionText(help_text::kNoTopicWithKeyword).arg(DisplayText(keyword)));
    }
    // Runs after a failed Load too, so that its report is seen.
    Present();
}

// The topic must be an element of file_, since the contents page is recognised by its address.
void HelpViewer::ShowTopic(const HelpTopic& topic) {
    // Showing the same topic again adds no step: A, B, B leaves only A in backIds_. Nothing is
    // added either when currentId_ is empty, as at the start or after a report.
    if (!currentId_.empty() && currentId_ != topic.id) backIds_.push_back(currentId_);
    currentId_ = topic.id;
    QString html = TopicPage(topic);
    // The faults of a damaged file are listed under its contents, for whoever mends it.
    if (&topic == ContentsTopic(file_)) html += FaultsPage(file_);
    page->setHtml(html);
    setWindowTitle(CaptionText(help_text::kViewerCaption) +
                   CaptionText(help_text::kCaptionSeparator) + DisplayText(topic.title));
    backButton->setEnabled(!backIds_.empty());
}

// Back leads from a report to the topic shown before it, whose id is pushed here. The report
// itself is no step: with currentId_ cleared, the next ShowTopic pushes nothing.
void HelpViewer::ShowReport(const QString& text) {
    if (!currentId_.empty()) backIds_.push_back(currentId_);
    currentId_.clear();
    page->setHtml(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
    setWindowTitle(CaptionText(help_text::kViewerCaption));
    backButton->setEnabled(!backIds_.empty());
}

void HelpViewer::FollowLink(const QUrl& link) {
    if (link.scheme() != kTopicScheme) return;
    // A link whose id is not in the file leaves the page as it is.
    if (const HelpTopic* topic = TopicWithId(file_, link.path().toStdString())) ShowTopic(*topic);
}

// Ids that the file read last no longer has are dropped on the way. With A, X in backIds_ and X
// gone, one click discards X, shows A and leaves Back disabled.
void HelpViewer::GoBack() {
    while (!backIds_.empty()) {
        // A copy, as pop_back destroys the element.
        const std::string id = backIds_.back();
        backIds_.pop_back();
        if (const HelpTopic* topic = TopicWithId(file_, id)) {
            currentId_.clear(); // going back is not a step to remember
            ShowTopic(*topic);
            return;
        }
    }
    backButton->setEnabled(false);
}

void HelpViewer::Present() {
    // show alone would leave a minimised window minimised.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace quillbox
