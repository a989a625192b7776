/*
 * Serves the strings table to Qt views from a record list that set_records swaps in whole under a
 * model reset. The reset also drops the id index and any written rows. Each data call builds its
 * cells through row_cells: a row stored by set_row wins, and otherwise the record is formatted in
 * the display or filter style. Lookups by id go through an index that row_of_id builds the first
 * time it is called after each reset, so record_changed and set_row both rely on it.
 */
#include "gui/models/string_list_model.h"

#include <algorithm>

namespace vantorell::gui {
using workspace::list_columns;

StringListModel::StringListModel(QObject* parent) : QAbstractTableModel(parent) {}

void StringListModel::set_records(i18n::StringRecordList records, RowStyle style, bool is_gui) {
    beginResetModel();
    records_ = std::move(records);
    style_ = style;
    is_gui_ = is_gui;
    // The scan display shows at most its cap of rows; the filters show them all.
    const std::size_t cap = style == RowStyle::Display ? workspace::kDisplayRowCap : records_.size();
    shown_ = static_cast<int>(std::min(records_.size(), cap));
    row_by_id_.clear();
    // Cleared inside the reset, so an id can never map to a row of the previous list.
    ids_indexed_ = false;
    written_rows_.clear();
    endResetModel();
}

i18n::StringRecordPtr StringListModel::record_at(int row) const {
    // Rows at or past shown_ read as null, even when records_ holds more records.
    if (row < 0 || row >= shown_) return nullptr;
    return records_[static_cast<std::size_t>(row)];
}

int StringListModel::row_of_id(const std::string& id) const {
    if (!ids_indexed_) {
        row_by_id_.reserve(static_cast<std::size_t>(shown_));
        // Only shown rows are indexed. If two records share an id text, emplace keeps the first
        // row and ignores the later one.
        for (int row = 0; row < shown_; ++row) {
            row_by_id_.emplace(workspace::id_text(*records_[static_cast<std::size_t>(row)]), row);
        }
        ids_indexed_ = true;
    }
    const auto it = row_by_id_.find(id);
    return it == row_by_id_.end() ? -1 : it->second;
}

void StringListModel::record_changed(const std::string& id) {
    const int row = row_of_id(id);
    if (row < 0) return;
    emit dataChanged(index(row, 0), index(row, workspace::kColumnCount - 1));
}

void StringListModel::set_row(const std::string& id, const workspace::ListRow& cells) {
    const int row = row_of_id(id);
    if (row < 0) return;
    // Keyed by row rather than id, and kept until the next set_records clears it.
    written_rows_[row] = cells;
    emit dataChanged(index(row, 0), index(row, workspace::kColumnCount - 1));
}

workspace::ListRow StringListModel::row_cells(int row) const {
    const auto written = written_rows_.find(row);
    if (written != written_rows_.end()) return written->second;
    const auto record = record_at(row);
    if (!record) return {};
    return style_ == RowStyle::Display ? workspace::display_row(*record, is_gui_)
                                       : workspace::filter_row(*record);
}

int StringListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

int StringListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : workspace::kColumnCount;
}

QVariant StringListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(row_cells(index.row())[static_cast<std::size_t>(index.column())]);
    }
    if (role == Qt::TextAlignmentRole) {
        const bool centred = list_columns()[static_cast<std::size_t>(index.column())].centred;
        return QVariant::fromValue(Qt::Alignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    }
    return {};
}

QVariant StringListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= workspace::kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) return QString(list_columns()[static_cast<std::size_t>(section)].heading);
    return {};
}

}  // namespace vantorell::gui
