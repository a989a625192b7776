#pragma once
// The strings list: a table model over the workspace's records. Cells are built from the
// records when shown, so a list of hundreds of thousands of records costs nothing until it is
// scrolled, and a changed record is redrawn by its id.

#include <QAbstractTableModel>
#include <string>
#include <unordered_map>

#include "core/i18n/string_record.h"
#include "core/workspace/list_rows.h"

namespace vantorell::gui {

class StringListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How the rows read: as the scan display writes them, or as the filters do.
    enum class RowStyle { Display, Filter };

    explicit StringListModel(QObject* parent = nullptr);

    void set_records(i18n::StringRecordList records, RowStyle style, bool is_gui = false);
    const i18n::StringRecordList& records() const { return records_; }
    RowStyle row_style() const { return style_; }

    // The record shown in a row, or null.
    i18n::StringRecordPtr record_at(int row) const;
    // The row that shows the record with this id, or -1.
    int row_of_id(const std::string& id) const;
    // Redraws the row of a record that changed.
    void record_changed(const std::string& id);
    // All nine cells of a row as shown.
    workspace::ListRow row_cells(int row) const;
    // Shows a row with cells of its own until the list is rebuilt (a finished translation, an
    // editor save).
    void set_row(const std::string& id, const workspace::ListRow& cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    i18n::StringRecordList records_;
    // Built on first use: most lists are never looked up by id.
    mutable std::unordered_map<std::string, int> row_by_id_;
    mutable bool ids_indexed_ = false;
    std::unordered_map<int, workspace::ListRow> written_rows_;
    RowStyle style_ = RowStyle::Display;
    bool is_gui_ = false;
    int shown_ = 0;
};

}  // namespace vantorell::gui
