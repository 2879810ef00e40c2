/*
 * Turns a pasted or opened table of planets into new variant folders, in two steps: plan and show,
 * then write. TakeFile and TakeClipboard store the raw table, and Replan has the session plan it
 * on a worker thread. Finished takes the outcome back on the window's thread and either shows the
 * plan, starts a newer planning or closes the dialog after a write. One QFutureWatcher serves both
 * kinds of work, so one job runs at a time. The two table models borrow pointers into plan_, so
 * they have to be shown another plan, or none, whenever it is replaced or dropped.
 */
#include "ui/window/import_dialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <limits>
#include <utility>

#include "engine/run.h"
#include "text/errors.h"
#include "text/textutil.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"
#include "ui/session/variant_session.h"

namespace tovrask {
namespace {

const QColor kDiffers(255, 214, 140);  // a quantity where the table left the plan

QString Fixed(double value) {
  return QString::fromLatin1(FixedText(value, 2));
}

QString QuantityName(int quantity) {
  // Indexed by the quantity number without a range check, so the order here has to match the order
  // of PlanCheck::actual.
  static const char* const kNames[kQuantityCount] = {"Size", "Res", "Pop", "COL", "IND", "CAP"};
  return QString::fromLatin1(kNames[quantity]);
}

// Why a planet has nothing to compare with, in the window's words.
QString ShownReason(const std::string& reason) {
  if (reason == kNoPlanReason) return ImportDialog::tr("no plan");
  if (reason == kPlanStartsLaterReason) return ImportDialog::tr("the plan starts later");
  // The prefix is cut from a sample text: PlanEndedReason(0) loses its last character, the "0",
  // and what follows the prefix in the real reason is the turn. This holds while the turn stands
  // at the end of the text.
  const std::string ended = PlanEndedReason(0);
  const std::string endedPrefix = ended.substr(0, ended.size() - 1);
  if (reason.starts_with(endedPrefix)) {
    return ImportDialog::tr("the plan ended at turn %1")
        .arg(FromCp1251(reason.substr(endedPrefix.size())));
  }
  // These words have to equal the start of the core's reason; a reason that matches nothing here
  // is shown untranslated by the last line.
  const std::string cannotRun = "the plan cannot be run: ";
  if (reason.starts_with(cannotRun)) {
    return ImportDialog::tr("the plan cannot be run: %1")
        .arg(ShownCoreMessage(reason.substr(cannotRun.size())));
  }
  return FromCp1251(reason);
}

// The columns as wide as their header and their texts, measured with the
// font alone: the view's own fitting asks the style for every cell and holds
// the window for longer than a frame on 200 planets.
void FitColumns(QTableView* view) {
  const QAbstractItemModel* model = view->model();
  const QFontMetrics body(view->font());
  const QFontMetrics header(view->horizontalHeader()->font());
  // Room for the header margin on both sides and 8 pixels more: a margin of 4 gives 2 * 4 + 8 =
  // 16.
  const int padding = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
  // The last column is left out, because BuildDialog lets it stretch over the remaining width.
  for (int column = 0; column + 1 < model->columnCount(); ++column) {
    int width = header.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < model->rowCount(); ++row) {
      width = std::max(width, body.horizontalAdvance(model->index(row, column).data().toString()));
    }
    view->setColumnWidth(column, width + padding);
  }
}

// A plan set aside is freed on a worker: 200 planets' tables and reports take
// a few milliseconds to give back.
void ReleaseOnWorker(std::shared_ptr<const ImportPlan> plan) {
  // The pointer moves into the task, and the mutable lambda lets the task drop it there. The plan
  // is freed on the worker only if no other shared_ptr still holds it.
  if (plan) (void)QtConcurrent::run([plan = std::move(plan)]() mutable { plan.reset(); });
}

// Null means that the quantity agrees with the plan or was not compared. The pointer leads into
// `check` and lives no longer than its plan.
const QuantityDifference* DifferenceOf(const PlanCheck& check, int quantity) {
  for (const QuantityDifference& difference : check.differences) {
    if (difference.quantity == quantity) return &difference;
  }
  return nullptr;
}

}  // namespace

// The planets of the table: the new variant of each, its numbers (those that
// left the plan highlighted), its plan and the folder written.
class ImportDialog::PlanetsTable : public QAbstractTableModel {
 public:
  // The quantities take a run of columns in the middle. With six of them they are columns 3 to 8,
  // kPlan is 9, kFolder 10 and kColumns 11, so a new quantity moves the later columns by itself.
  enum Column {
    kPlanet,
    kName,
    kTurn,
    kFirstQuantity,
    kPlan = kFirstQuantity + kQuantityCount,
    kFolder,
    kColumns
  };

  // The plan is borrowed, not owned; null empties the table. The reset makes the views forget
  // their old indexes, which could point past the end of a shorter plan.
  void Show(const ImportPlan* plan) {
    beginResetModel();
    plan_ = plan;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() || !plan_ ? 0 : static_cast<int>(plan_->checks.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : kColumns;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section >= kFirstQuantity && section < kPlan) return QuantityName(section - kFirstQuantity);
    switch (section) {
      case kPlanet:
        return ImportDialog::tr("Planet");
      case kName:
        return ImportDialog::tr("Name");
      case kTurn:
        return ImportDialog::tr("Turn");
      case kPlan:
        return ImportDialog::tr("Plan");
      default:
        return ImportDialog::tr("New variant");
    }
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!plan_ || !index.isValid()) return {};
    // Checks and variants run in parallel: the same row in both is the same planet, and rowCount
    // counts the checks alone.
    const PlanCheck& check = plan_->checks[static_cast<std::size_t>(index.row())];
    const ImportedVariant& variant = plan_->variants[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const bool quantity = column >= kFirstQuantity && column < kPlan;
    const QuantityDifference* differs =
        quantity ? DifferenceOf(check, column - kFirstQuantity) : nullptr;
    // Each role is answered before the display texts. A role that is not handled has to return an
    // empty QVariant, or the view would take a text for a font or a colour.
    if (role == Qt::BackgroundRole && differs) return kDiffers;
    if (role == Qt::TextAlignmentRole && (quantity || column == kTurn)) {
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::ToolTipRole && differs) {
      return ImportDialog::tr("The plan %1 has %2 here; the table leaves it by %3")
          .arg(FromCp1251(check.plan), Fixed(differs->planned), Fixed(differs->difference));
    }
    if (role == Qt::ToolTipRole && column == kFolder) return FromCp1251(variant.folder);
    if (role != Qt::DisplayRole) return {};
    if (quantity) return Fixed(check.actual[column - kFirstQuantity]);
    switch (column) {
      case kPlanet:
        return FromCp1251(check.planet);
      case kName:
        return FromCp1251(variant.value.Text(Field::PlanetName));
      case kTurn:
        return QString::number(check.turn);
      case kPlan:
        // A planet without a comparison shows the reason in place of the plan's name.
        return check.compared ? FromCp1251(check.plan) : ShownReason(check.reason);
      default:
        return FromCp1251(variant.planet + "/" + variant.variant);
    }
  }

 private:
  const ImportPlan* plan_ = nullptr;
};

// Each quantity that left its plan, as the command line lists them.
class ImportDialog::DifferencesTable : public QAbstractTableModel {
 public:
  // Both pointers lead into the plan given to Show, so the rows have to be rebuilt or cleared
  // before that plan goes.
  struct Row {
    const PlanCheck* check;
    const QuantityDifference* difference;
  };
  void Show(const ImportPlan* plan) {
    beginResetModel();
    rows_.clear();
    if (plan) {
      // One row for each difference, not for each planet: a planet with two differences gives two
      // rows, one without differences gives none.
      for (const PlanCheck& check : plan->checks) {
        for (const QuantityDifference& difference : check.differences)
          rows_.push_back({&check, &difference});
      }
    }
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    // This count has to match the titles in headerData and the cases in data; headerData indexes
    // its titles without a check.
    return parent.isValid() ? 0 : 6;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const QString titles[] = {ImportDialog::tr("Planet"),   ImportDialog::tr("Plan"),
                              ImportDialog::tr("Quantity"), ImportDialog::tr("Planned"),
                              ImportDialog::tr("Actual"),   ImportDialog::tr("Difference")};
    return titles[section];
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::BackgroundRole && index.column() == 5) return kDiffers;
    if (role == Qt::TextAlignmentRole && index.column() >= 3) {
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case 0:
        return FromCp1251(row.check->planet);
      case 1:
        return FromCp1251(row.check->plan);
      case 2:
        return QuantityName(row.difference->quantity);
      case 3:
        return Fixed(row.difference->planned);
      case 4:
        return Fixed(row.difference->actual);
      default:
        return Fixed(row.difference->difference);
    }
  }

 private:
  std::vector<Row> rows_;
};

// The game folder is read once, here, and stays the target even if the session shows another one
// later. The session is held by reference and has to outlive the dialog.
ImportDialog::ImportDialog(QWidget* parent, VariantSession& session)
    : QDialog(parent), session_(session), gameDir_(session.ShownGameFolder()) {
  setObjectName("ImportDialog");
  setWindowTitle(tr("Import planets"));
  askTableFile = [this] { return AskTableFileInDialog(); };
  BuildDialog();
  connect(&worker_, &QFutureWatcher<Outcome>::finished, this, &ImportDialog::Finished);
}

ImportDialog::~ImportDialog() {
  // The running task also uses the session by reference, so it has to end before the dialog's
  // owner can let the session go.
  worker_.waitForFinished();  // a write is never left half-way for a closed dialog
}

void ImportDialog::BuildDialog() {
  // Widgets put into this layout become children of the dialog, which deletes them; nothing here
  // needs a delete.
  auto* layout = new QVBoxLayout(this);
  auto* source = new QHBoxLayout;
  fileButton_ = new QPushButton(tr("&File…"));
  fileButton_->setObjectName("ImportFile");
  pasteButton_ = new QPushButton(tr("&Paste from the clipboard"));
  pasteButton_->setObjectName("ImportPaste");
  sourceLabel_ =
      new QLabel(tr("A table of planets: a header naming planet or name, size, res, "
                    "pop, col, ind and cap, then one planet a row."));
  sourceLabel_->setObjectName("ImportSource");
  sourceLabel_->setWordWrap(true);
  source->addWidget(fileButton_);
  source->addWidget(pasteButton_);
  source->addWidget(sourceLabel_, 1);
  layout->addLayout(source);

  auto* where = new QGridLayout;
  gameLabel_ = new QLabel(FromCp1251(gameDir_));
  gameLabel_->setObjectName("ImportGame");
  gameLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  turn_ = new QSpinBox;
  turn_->setObjectName("ImportTurn");
  // The range comes before the value: a QSpinBox starts with 0 to 99, which would turn a turn of
  // 120 into 99.
  turn_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  turn_->setValue(SpinValue(session_.Inputs().Text(Field::Turn)));
  where->addWidget(new QLabel(tr("Game folder:")), 0, 0);
  where->addWidget(gameLabel_, 0, 1);
  where->addWidget(new QLabel(tr("Turn of the rows that give none:")), 1, 0);
  where->addWidget(turn_, 1, 1, Qt::AlignLeft);
  where->setColumnStretch(1, 1);
  layout->addLayout(where);

  planetsModel_ = new PlanetsTable;
  // PlanetsTable has no constructor that takes a parent, so ownership is passed in a second step.
  planetsModel_->setParent(this);
  differencesModel_ = new DifferencesTable;
  differencesModel_->setParent(this);
  tabs_ = new QTabWidget;
  planets_ = new QTableView;
  planets_->setObjectName("ImportPlanets");
  planets_->setModel(planetsModel_);
  differences_ = new QTableView;
  differences_->setObjectName("ImportDifferences");
  differences_->setModel(differencesModel_);
  for (QTableView* view : {planets_, differences_}) {
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
  }
  tabs_->addTab(planets_, tr("Planets and new variants"));
  tabs_->addTab(differences_, tr("Where the plans went wrong"));
  layout->addWidget(tabs_, 1);

  status_ = new QLabel;
  status_->setObjectName("ImportStatus");
  status_->setWordWrap(true);
  // Messages can carry file names and text from the table; as plain text, a "<" in them is not
  // read as markup.
  status_->setTextFormat(Qt::PlainText);
  layout->addWidget(status_);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Cancel);
  // The button box's accepted signal is not connected. This button starts Import, and the dialog
  // is accepted only in Finished, once the files are written.
  importButton_ = buttons_->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
  importButton_->setObjectName("ImportWrite");
  importButton_->setEnabled(false);
  layout->addWidget(buttons_);

  connect(fileButton_, &QPushButton::clicked, this, [this] {
    if (const std::optional<QString> file = askTableFile()) TakeFile(*file);
  });
  connect(pasteButton_, &QPushButton::clicked, this, &ImportDialog::TakeClipboard);
  connect(turn_, &QSpinBox::valueChanged, this, [this] {
    // Without a table there is nothing to plan, so a change of turn only waits in the box for the
    // next table.
    if (holdsTable_) Replan();
  });
  connect(importButton_, &QPushButton::clicked, this, &ImportDialog::Import);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(980, 560);
}

std::optional<QString> ImportDialog::AskTableFileInDialog() {
  const QString file = QFileDialog::getOpenFileName(
      this, tr("Import planets"), FromCp1251(session_.Context().programDir),
      tr("Tables (*.csv *.tsv *.txt);;All files (*)"));
  // Cancelling the file dialog gives an empty name, and the caller then leaves the present table
  // as it was.
  if (file.isEmpty()) return std::nullopt;
  return file;
}

void ImportDialog::TakeFile(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    sourceLabel_->setText(QFileInfo(file).fileName());
    // The earlier table is given up, so that a later change of turn does not plan it again under
    // the name of the file that failed.
    holdsTable_ = false;
    ShowError(CannotOpenFileMessage(ToCp1251Lossy(file)));
    return;
  }
  const QByteArray bytes = in.readAll();
  TakeTable(bytes.toStdString(), QFileInfo(file).fileName());
}

// A range copied from a spreadsheet is tab-separated text.
void ImportDialog::TakeClipboard() {
  TakeTable(QApplication::clipboard()->text().toUtf8().toStdString(), tr("the clipboard"));
}

void ImportDialog::TakeTable(const std::string& bytes, const QString& source) {
  // The raw bytes are kept because each change of turn, and Import itself, plans from them again.
  table_ = bytes;
  holdsTable_ = true;
  sourceLabel_->setText(tr("The table of %1").arg(source));
  Replan();
}

std::optional<std::int32_t> ImportDialog::Turn() const {
  return turn_->value();
}

void ImportDialog::Started(const QString& what) {
  // Set before the task starts, so that WaitUntilDone cannot find the dialog idle between the call
  // and the work.
  working_ = true;
  importButton_->setEnabled(false);
  status_->setStyleSheet({});
  status_->setText(what);
  showsError_ = false;
}

void ImportDialog::Replan() {
  if (worker_.isRunning()) {
    // Requests during a run collapse into one flag: stepping the turn from 5 to 8 meanwhile leads
    // to a single new planning, with 8.
    replanWhenDone_ = true;
    return;
  }
  Started(tr("Reading the table and the game…"));
  // The table, folder and turn are copied on the window's thread, where Turn may read its spin
  // box; the task touches no widget. The session is shared by reference.
  worker_.setFuture(QtConcurrent::run([&session = session_, table = table_, gameDir = gameDir_,
                                       turn = Turn()] {
    Outcome outcome;
    try {
      outcome.plan = std::make_shared<const ImportPlan>(session.PlanImport(table, gameDir, turn));
    } catch (const std::exception& error) {
      // The error travels back as text in the outcome, and the missing plan tells Finished that
      // planning failed.
      outcome.error = error.what();
    }
    return outcome;
  }));
}

// The game is planned again as it is now, so that what is written is what
// F9 would write at this moment, and written on the worker.
void ImportDialog::Import() {
  // Nothing is written before a plan has been shown: plan_ is null until the first success and
  // after each error.
  if (!holdsTable_ || worker_.isRunning() || !plan_) return;
  Started(tr("Writing the new variants…"));
  fileButton_->setEnabled(false);
  pasteButton_->setEnabled(false);
  // Cancel is off for the length of the write, together with both sources of a new table; Finished
  // turns them on again.
  buttons_->button(QDialogButtonBox::Cancel)->setEnabled(false);
  worker_.setFuture(QtConcurrent::run([&session = session_, table = table_, gameDir = gameDir_,
                                       turn = Turn()] {
    Outcome outcome;
    try {
      outcome.plan = std::make_shared<const ImportPlan>(session.PlanImport(table, gameDir, turn));
      session.WriteImport(*outcome.plan);
      outcome.written = true;
    } catch (const std::exception& error) {
      outcome.error = error.what();
    }
    return outcome;
  }));
}

void ImportDialog::Finished() {
  // Cleared first, because Replan below may set it again through Started; WaitUntilDone then goes
  // on waiting for the newer planning too.
  working_ = false;
  Outcome outcome = worker_.result();
  fileButton_->setEnabled(true);
  pasteButton_->setEnabled(true);
  buttons_->button(QDialogButtonBox::Cancel)->setEnabled(true);
  // The exchange clears the flag in either case. An outcome older than the latest input is dropped
  // unshown, but after a write the dialog closes and no new planning is due.
  if (std::exchange(replanWhenDone_, false) && !outcome.written) {
    Replan();
    return;
  }
  if (outcome.written) {
    // plan_ takes the plan before the models borrow it, which keeps it alive for them and for
    // ImportWritten. accept comes last, since closing can lead to the dialog's deletion.
    plan_ = std::move(outcome.plan);
    planetsModel_->Show(plan_.get());
    differencesModel_->Show(plan_.get());
    session_.ImportWritten(*plan_);
    accept();
    return;
  }
  if (!outcome.plan) {
    ShowError(outcome.error);
    return;
  }
  // The models still point into the old plan here, so ShowPlan has to follow at once, before the
  // event loop can paint from it.
  ReleaseOnWorker(std::exchange(plan_, std::move(outcome.plan)));
  ShowPlan();
}

// Needs a plan in plan_. The columns are fitted after the models have been filled, since their
// widths come from the texts.
void ImportDialog::ShowPlan() {
  planetsModel_->Show(plan_.get());
  differencesModel_->Show(plan_.get());
  FitColumns(planets_);
  FitColumns(differences_);
  int differing = 0;
  // Planets are counted, not quantities: three planets with 3, 0 and 1 differences give 2.
  for (const PlanCheck& check : plan_->checks) differing += check.differences.empty() ? 0 : 1;
  const int planets = static_cast<int>(plan_->variants.size());
  status_->setText(tr("Planets read: %1, of which %2 left their plans. Import writes a new "
                      "variant folder for each of them and chooses it in Game.ini.")
                       .arg(planets)
                       .arg(differing));
  // The only place that enables Import, so it can be pressed only while the tables show a plan.
  importButton_->setEnabled(true);
}

void ImportDialog::ShowError(const std::string& message) {
  // The models let go of the plan before it is freed, because their rows point into it.
  planetsModel_->Show(nullptr);
  differencesModel_->Show(nullptr);
  plan_.reset();
  showsError_ = true;
  status_->setStyleSheet("color: #a00000");
  status_->setText(ShownCoreMessage(message));
  importButton_->setEnabled(false);
}

void ImportDialog::WaitUntilDone() {
  // An import that writes closes the dialog, which is then deleted while we wait.
  const QPointer<ImportDialog> self(this);
  // `self` is tested before each look at working_: a QPointer turns null when its object is
  // deleted, while `this` would dangle. Each pass handles events for up to 10 ms, among them the
  // finished signal.
  while (self && self->working_) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // A static call that uses no member, so it may run even when the dialog is already gone.
  QCoreApplication::processEvents();
}

QString ImportDialog::StatusText() const {
  return status_->text();
}

// The model belongs to the dialog and is reset with each new plan or error, so indexes taken from
// it do not outlast the table shown.
QAbstractItemModel* ImportDialog::PlanetsModel() const {
  return planetsModel_;
}

QAbstractItemModel* ImportDialog::DifferencesModel() const {
  return differencesModel_;
}

}  // namespace tovrask
