// The components dialog: template 105 (the grid and four buttons) laid out in pixels from the dialog
// font, the table edits behind it, the list's editing keys and the checks before a save.
#include "components/Dlg_Components.h"

#include "base/MessageSink.h"
#include "components/MolarMassText.h"
#include "grid/CGridCtrl.h"
#include "grid/CGridCtrlEditCell.h"
#include "resources/ResourceLibrary.h"
#include "resources/WindowTexts.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// A key that types text into a cell: printable characters, with Shift or from the keypad at most.
// Space stays the list's own key, and nobody starts a key or a number with a blank.
bool TypesText(const QKeyEvent& key) {
    const Qt::KeyboardModifiers typing = Qt::ShiftModifier | Qt::KeypadModifier;
    const QString text = key.text();
    if ((key.modifiers() & ~typing) != Qt::NoModifier || text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar character) { return character.isPrint() && !character.isSpace(); });
}

}  // namespace

Dlg_Components::Dlg_Components(MessageSink& messages, const ModuleEnvironment& environment,
                               const ResourceLibrary& texts, QWidget* parent)
    : QDialog(parent),
      messages_(messages),
      environment_(environment),
      texts_(texts),
      layout_(ComponentsTemplate(), DialogFont(ComponentsTemplate())) {
    const DialogTemplate& dialog = ComponentsTemplate();
    setWindowTitle(QTr(dialog.caption));
    setFont(DialogFont(dialog));
    setFixedSize(layout_.TemplateSize());
    grid_ = new CGridCtrl(IDC_COMPONENTS_GRID, this, this);
    layout_.Add(grid_, *FindDialogItem(dialog, IDC_COMPONENTS_GRID));
    grid_->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->InsertColumn(0, QTr(ComponentsText::kNumber), Qt::AlignLeft, 50);
    grid_->InsertColumn(1, QTr(ComponentsText::kComponent), Qt::AlignLeft, 205);
    grid_->InsertColumn(2, QTr(ComponentsText::kComponentName), Qt::AlignLeft, 205);
    grid_->InsertColumn(3, QTr(ComponentsText::kMolarMass), Qt::AlignLeft, 135);
    grid_->installEventFilter(this);
    saveButton_ = MakeButton(1);
    cancelButton_ = MakeButton(2);
    addButton_ = MakeButton(ComponentsControl::kAddComponent);
    deleteButton_ = MakeButton(ComponentsControl::kDeleteComponents);
    layout_.Place(size());
    connect(saveButton_, &QPushButton::clicked, this, &Dlg_Components::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &Dlg_Components::reject);
    connect(addButton_, &QPushButton::clicked, this, &Dlg_Components::AddComponent);
    connect(deleteButton_, &QPushButton::clicked, this, &Dlg_Components::DeleteSelected);
}

std::string Dlg_Components::Tr(const std::string& russian) const {
    return texts_.Translate(kComponentsContext, russian);
}

QString Dlg_Components::QTr(const std::string& russian) const { return QString::fromStdString(Tr(russian)); }

QPushButton* Dlg_Components::MakeButton(int id) {
    const DialogItem& item = *FindDialogItem(ComponentsTemplate(), id);
    auto* button = new QPushButton(QTr(item.text), this);
    button->setAutoDefault(false);
    button->setDefault(item.kind == DialogItemKind::DefaultButton);
    layout_.Add(button, item);
    return button;
}

void Dlg_Components::showEvent(QShowEvent* event) {
    // A showing of the window starts from the file; a spontaneous event (the window restored from
    // the task bar) does not throw the edits away.
    if (!event->spontaneous()) InitTable();
    QDialog::showEvent(event);
}

void Dlg_Components::InitTable() {
    table_.filePath = ComponentsFilePath(environment_, kComponentsFileName);
    table_.components.clear();
    if (!table_.filePath.empty()) {
        const Status loaded = table_.LoadTable();
        if (!loaded)
            messages_.Show(loaded.message, MessageId::ComponentsCaption, MessageSink::Buttons::Ok,
                           MessageSink::Icon::Error);
    }
    stored_ = table_.components;
    unreadMasses_.assign(table_.components.size(), std::nullopt);
    FillList();
}

void Dlg_Components::FillList() {
    grid_->DeleteAllRows();
    for (size_t i = 0; i < table_.components.size(); ++i) {
        const Component& component = table_.components[i];
        const int row = grid_->InsertRow(static_cast<int>(i), QString::number(i + 1));
        grid_->SetItemText(row, 1, QString::fromStdString(component.component));
        grid_->SetItemText(row, 2, QString::fromStdString(component.componentName));
        grid_->SetItemText(row, 3, MolarMassCell(i));
        GridRowData data;
        data.key = component.id;
        grid_->SetRowData(row, data);
    }
}

void Dlg_Components::AddComponent() {
    table_.components.push_back({table_.nextId, Tr(ComponentsText::kNewComponentKey), "-", 0.0});
    table_.nextId = IdAfter(table_.nextId);
    unreadMasses_.emplace_back();
    FillList();
}

void Dlg_Components::DeleteSelected() {
    for (const int row : grid_->SelectedRows()) {
        const GridRowData* data = grid_->RowData(row);
        if (data == nullptr) continue;
        const auto found = std::find_if(table_.components.begin(), table_.components.end(),
                                        [&](const Component& c) { return c.id == data->key; });
        if (found == table_.components.end()) continue;
        unreadMasses_.erase(unreadMasses_.begin() + (found - table_.components.begin()));
        table_.components.erase(found);
    }
    FillList();
}

void Dlg_Components::StoreCell(int row, int column) {
    if (row < 0 || static_cast<size_t>(row) >= table_.components.size()) return;
    Component& component = table_.components[static_cast<size_t>(row)];
    const std::string text = grid_->ItemText(row, column).toStdString();
    switch (column) {
    case 1: component.component = text; break;
    case 2: component.componentName = text; break;
    case 3: {
        // A text that is not one number is kept in sight until the user puts it right; the table holds
        // its leading number meanwhile, and a save refuses the row.
        const std::optional<double> read = ReadMolarMass(text);
        component.molarMass = read ? *read : ParseMolarMass(text);
        unreadMasses_[static_cast<size_t>(row)] = read ? std::nullopt : std::optional<std::string>(text);
        grid_->SetItemText(row, 3, MolarMassCell(static_cast<size_t>(row)));
        break;
    }
    default: break;
    }
}

intptr_t Dlg_Components::OnGridCell(const GridCellNotify& notify) {
    switch (notify.header.code) {
    case GN_BEGINEDIT: return notify.column > 0 ? 1 : 0;
    case GN_CELLCHANGED: StoreCell(notify.row, notify.column); return 1;
    default: return 0;
    }
}

QString Dlg_Components::MolarMassCell(size_t index) const {
    const std::optional<std::string>& unread = unreadMasses_[index];
    return QString::fromStdString(unread ? *unread
                                         : FormatMolarMass(table_.components[index].molarMass, table_.precision));
}

std::optional<Dlg_Components::RowFault> Dlg_Components::FirstRowFault() const {
    // The placeholder is compared in both languages: a table may have been filled while the other one was in use.
    const QString placeholders[] = {QString::fromUtf8(ComponentsText::kNewComponentKey),
                                    QTr(ComponentsText::kNewComponentKey)};
    for (size_t i = 0; i < table_.components.size(); ++i) {
        const Component& component = table_.components[i];
        const int row = static_cast<int>(i);
        const QString key = QString::fromStdString(component.component).trimmed();
        if (key.isEmpty() || std::find(std::begin(placeholders), std::end(placeholders), key) != std::end(placeholders))
            return RowFault{row, 1, MessageId::ComponentKeyMissing};
        if (unreadMasses_[i] || !IsSavableMolarMass(component.molarMass))
            return RowFault{row, 3, MessageId::ComponentMolarMassInvalid};
    }
    return std::nullopt;
}

void Dlg_Components::GoToCell(int row, int column) {
    const QModelIndex cell = grid_->model()->index(row, column);
    grid_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(cell);
    grid_->setFocus(Qt::OtherFocusReason);  // the message box gives the focus back to the list
}

CGridCtrlEditCell* Dlg_Components::EditCurrentCell() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return nullptr;
    // The row number is not editable; a key typed on it goes to the component's key.
    return grid_->EditCell(current.row(), std::max(current.column(), 1));
}

void Dlg_Components::OnGridDblClk(const GridDblClkNotify& notify) {
    const GridActivation& at = *notify.activation;
    if (at.row < 0 || at.column < 0) return;  // beside the rows: the grid's own action
    // The list would edit only on a row that already had the focus; here the first double-click edits.
    *notify.result = 1;
    grid_->EditCell(at.row, at.column);
}

bool Dlg_Components::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Enter in the list would reach the dialog and press "Сохранить": a save only by intent.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return true;
    // Keys an open editor passes up are its own business, not a request for another editor.
    if (!grid_->hasFocus()) return false;
    if (key.key() == Qt::Key_F2 && key.modifiers() == Qt::NoModifier) {
        EditCurrentCell();
        return true;
    }
    if (!TypesText(key)) return false;
    CGridCtrlEditCell* editor = EditCurrentCell();
    if (editor == nullptr) return false;
    editor->insert(key.text());  // replaces the cell's text, which the editor opens selected
    return true;
}

void Dlg_Components::accept() {
    Status saved = table_.CanSave();
    if (saved) {
        if (const std::optional<RowFault> fault = FirstRowFault()) {
            GoToCell(fault->row, fault->column);
            saved = Status::Failed(fault->message, std::to_string(fault->row + 1));
        }
    }
    if (saved) saved = table_.SaveTable();
    if (!saved) {
        messages_.Show(saved.message, MessageId::ComponentsCaption, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
        return;
    }
    QDialog::accept();
}

void Dlg_Components::reject() {
    if (table_.components == stored_) {
        QDialog::reject();
        return;
    }
    const MessageSink::Answer answer =
        messages_.Show(MessageId::LeaveWithoutSavingQuestion, MessageId::LeaveWithoutSavingCaption,
                       MessageSink::Buttons::OkCancel, MessageSink::Icon::Question);
    if (answer == MessageSink::Answer::Ok) QDialog::reject();
}
