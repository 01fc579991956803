#pragma once

#include "pitchnote/controls/ExportControlBase.h"

class QLineEdit;
class QVBoxLayout;

namespace pitchnote::controls {
class DownloadControl;
}

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// The import panel: fetches a shared board by its number and puts it on the board, whole or
// as the players of one team. A successful import closes the panel.
class ImportControl : public controls::ExportControlBase
{
    Q_OBJECT

public:
    // The views.
    static constexpr int INPUT = 1;
    static constexpr int FETCHING = 2;
    static constexpr int NO_BOARD = 3;
    static constexpr int FETCH_FAILED = 5;

    explicit ImportControl(QWidget *parent = nullptr);
    ~ImportControl() override;

    // Opening starts at the first view with the number emptied and the whole board chosen.
    void setVisible(bool visible) override;

    controls::DownloadControl *downloadControl() const { return _downloadControl; }

    void _cancel() override;

private:
    void buildInput(QVBoxLayout *page);
    void buildOutcomes(QVBoxLayout *page);

    void _download();
    void _downloadComplete();

    controls::DownloadControl *_downloadControl;
    QLineEdit *_postId = nullptr;
    dsp::ChoiceGroup *_team = nullptr;
};

} // namespace pitchnote::portraits
