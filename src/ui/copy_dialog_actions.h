#pragma once
#include "document/cam_operations.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TCamOperationDlg;
class TCamPage;
class TCopyDialog;

// The program, output and cam operations of a program window: their menu entries, the two
// dialogs they open (made once, so they keep their numbers between uses) and the document edits
// they end in, one undo step each.
class TCopyDialogActions : public QObject {
    Q_OBJECT
public:
    TCopyDialogActions(TDocument& document, TCamPage& cams, QWidget* window);
    ~TCopyDialogActions() override;

    // Fills the editor menu's "Programm", "Ausgang" and "Nocken" menus and the grid's context menu.
    void AddTo(QMenu* program, QMenu* output, QMenu* cams);

    // Offers the operations or not: a document whose model the window cannot show has no outputs
    // or cams to work on.
    void SetEnabled(bool enabled);

    TCopyDialog& CopyDialog() const { return *copy_; }
    TCamOperationDlg& CamDialog() const { return *camDialog_; }

    void CopyProgram(bool move);
    void DeleteProgram();
    void CopyOutput(bool move);
    void DeleteOutput();
    void FullCam();
    void RunCamOperation(TCamOperation page);

private:
    void ShowOutput(int output);

    TDocument& document_;
    TCamPage& cams_;
    TCopyDialog* copy_;
    TCamOperationDlg* camDialog_;
    std::vector<QAction*> programActions_, outputActions_, camActions_;
};

} // namespace kamdex::ui
