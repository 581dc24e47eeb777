// SPDX-License-Identifier: GPL-3.0-or-later
// HelpViewer: the help engine's window, one for the whole run, never modal. It shows a
// topic of the help file at a time (the contents, a topic by keyword, the target of a
// link), goes Back along the topics shown, and opens its keyword search. Each request
// reads the help file afresh from where locateFile says it lies; a file that cannot be
// read is reported in the window itself.
#pragma once

#include "editor/core/help_engine.h"
#include "editor/shell/help_file.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace quillbox {

class HelpSearchWindow;

class HelpViewer : public QWidget, public HelpEngine {
    Q_OBJECT
public:
    using Locator = std::function<std::string()>;
    explicit HelpViewer(Locator locateFile, QWidget* parent = nullptr);

    // HelpEngine.
    void ShowContents() override;
    void ShowKeywordSearch(const std::string& partialKeyword) override;
    void ShowTopicWithKeyword(const std::string& keyword) override;

    // The id of the topic on show; empty while a report is shown.
    const std::string& CurrentTopicId() const { return currentId_; }

    QTextBrowser* page = nullptr;
    QPushButton* contentsButton = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* backButton = nullptr;
    HelpSearchWindow* search = nullptr;

private:
    // Reads the file again; false (with the report on show) when it cannot be read.
    bool Load();
    void ShowTopic(const HelpTopic& topic);
    void ShowReport(const QString& text);
    void FollowLink(const QUrl& link);
    void GoBack();
    void Present();

    Locator locateFile_;
    HelpFile file_;
    std::string path_;
    std::string currentId_;
    std::vector<std::string> backIds_; // the topics shown before, the last one last
};

} // namespace quillbox
