#pragma once
#include "devices/new_document.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kamdex::ui {

// A model for a new document, with its record and output counts.
struct TNewDocumentChoice {
    int deviceIndex = 0;
    TNewDocumentOptions options;
};

// "New document for a model": a searchable list of the models new documents can be made for,
// with the record and output counts each offers, and the way to the upload hint.
class TNewDocumentDialog : public QDialog {
    Q_OBJECT
public:
    explicit TNewDocumentDialog(QWidget* parent = nullptr);

    std::optional<TNewDocumentChoice> Choice() const;

    QLineEdit* Search() const { return search_; }
    QListWidget* Models() const { return models_; }
    QComboBox* Records() const { return records_; }
    QComboBox* Outputs() const { return outputs_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void Filter(const QString& text);
    void ModelChosen();

    QLineEdit* search_;
    QListWidget* models_;
    QComboBox* records_;
    QComboBox* outputs_;
    QPushButton* ok_;
};

// The models new documents can be made for, by device index.
std::vector<int> NewDocumentModels();

// Runs the dialog; none when cancelled.
std::optional<TNewDocumentChoice> AskNewDocument(QWidget* parent);

// The hint window for making a template from an upload; it does not block the main window.
QWidget* ShowNewHint(QWidget* parent);

} // namespace kamdex::ui
