#include "ui/program_window.h"

#include "document/document.h"
#include "ui/analog_page.h"
#include "ui/copy_dialog_actions.h"
#include "ui/logic_page.h"
#include "ui/program_panel.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

// The editing tools of the program window beside the cam page: the program, output and cam
// operations of the Editor menu, the analog page and the logic page.
namespace kamdex::ui {

// The program, output and cam operations work on the cam page's selection.
void TBasisNSWForm::BuildEditingMenus()
{
    copyActions_ = new TCopyDialogActions(*document_, *cams_, this);
    QMenu* program = editorMenu_->addMenu(Q(kMenuProgram));
    QMenu* output = editorMenu_->addMenu(Q(kMenuOutput));
    QMenu* cams = editorMenu_->addMenu(Q(kMenuCams));
    copyActions_->AddTo(program, output, cams);
    cams->addAction(actIncrementalTracks_);
}

void TBasisNSWForm::BuildLogicPage()
{
    logic_ = new TLogicPage(pages_);
    pages_->addWidget(logic_);
    connect(actLogic_, &QAction::triggered, this, [this] { ShowPage(Page::Logic); });
    connect(logic_, &TLogicPage::MemoryChanged, panel_, &TProgramPanel::UpdateMemory);
    connect(panel_, &TProgramPanel::ProgramChanged, this, [this] {
        if (CurrentPage() == Page::Logic)
            logic_->Fill();
    });
}

void TBasisNSWForm::BindLogicPage()
{
    actLogic_->setEnabled(document_->Filter().HasLogic());
    logic_->SetDocument(document_.get());
}

void TBasisNSWForm::BuildAnalogPage()
{
    analog_ = new TAnalogPage(pages_);
    pages_->addWidget(analog_);
    connect(actAnalog_, &QAction::triggered, this, [this] { ShowPage(Page::Analog); });
    connect(analog_, &TAnalogPage::StatusText, this, [this](const QString& text) { status_[3]->setText(text); });
}

void TBasisNSWForm::BindAnalogPage()
{
    actAnalog_->setEnabled(document_->Filter().GetAnalogOutputCount() > 0);
    analog_->SetDocument(document_.get());
    if (CurrentPage() == Page::Analog && !actAnalog_->isEnabled())
        ShowPage(Page::Cams);
}

} // namespace kamdex::ui
