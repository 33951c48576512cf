#include "store/installation.h"

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>
#include <filesystem>
#include <set>

#include "base/app_state.h"
#include "base/atomic_file.h"
#include "base/qt_compat.h"
#include "base/version.h"
#include "store/catalogue.h"
#include "store/sqlite.h"

namespace fs = std::filesystem;

// The code tables' reference content is compiled in; a resource of a static library must be
// initialised by name, outside any namespace.
static void init_code_resources() { Q_INIT_RESOURCE(codes); }

namespace store {
namespace {

const char* kDirectories[] = {"palvor_tables", "palvor_emptydb", "palvor_bakfiles", "update",
                              "download/xzjbxx/data", "download/xzjcyw/data", "upload/ywbp",
                              "temp", "temp1"};

// Templates are written beside the old file and renamed over it, so a data root never sees a
// half-written templates database.
void write_templates(const palvor::AppState& state) {
    palvor::AtomicFile file(state.templates_db_path());
    {
        store::Database db(file.temp_path().string());
        store::Transaction tx(db);
        std::set<std::string> done;
        for (const store::TableDef& def : store::catalogue()) {
            if (def.template_name.empty()) continue;
            if (done.insert(def.template_name).second) db.exec(store::create_table_sql(def, def.template_name));
            // Blank copy under the live name.
            db.exec(store::create_table_sql(def, def.name));
        }
        tx.commit();
    }
    file.commit();
}

std::vector<std::string> split_csv_line(const QString& line) {
    std::vector<std::string> out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        QChar c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.push_back(cur.toStdString());
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur.toStdString());
    return out;
}

void write_background(const std::string& path) {
    if (fs::exists(path)) return;
    QImage img(1280, 800, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(33, 82, 140));
    g.setColorAt(1, QColor(150, 190, 225));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 230));
    QFont f("WenQuanYi Zen Hei");
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, -80, 0, -80), Qt::AlignCenter, QString::fromUtf8(palvor::kProductName));
    f.setPixelSize(30);
    f.setBold(false);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, 60, 0, 60), Qt::AlignCenter, QString::fromUtf8("单位版"));
    p.end();
    palvor::AtomicFile file(path);
    if (img.save(QString::fromStdString(file.temp_path().string()), "BMP")) file.commit();
}

// The upgrade descriptor of this release (INI text, GBK; ASCII here). The version upgrade
// compares the maker's current one with it, section by section in this order; it reads Name,
// Size, Date and URL and keeps other lines, so Version only tells a reader which release wrote it.
std::string release_descriptor() {
    return std::string("[Setup]\r\nName=setuppalvor.exe\r\nVersion=") + palvor::version() +
           "\r\nSize=12.6M\r\nDate=2026-12-01\r\n"
           "URL=https://update.palvor.cn/setuppalvor.exe\r\n\r\n"
           "[Readme]\r\nName=readme.txt\r\nSize=4K\r\nDate=2026-12-01\r\nURL=https://update.palvor.cn/readme.txt\r\n";
}

}  // namespace

void install_missing_code_tables(const std::string& tables_db_path) {
    init_code_resources();
    store::Database db(tables_db_path);
    store::Transaction tx(db);
    for (const auto& def : store::catalogue()) {
        if (def.kind != store::TableKind::Code || db.table_exists(def.name)) continue;
        db.exec(store::create_table_sql(def, def.name));
        QFile file(QString::fromStdString(":/codes/" + def.name + ".csv"));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QTextStream in(&file);
        palvor::compat::set_utf8(in);
        std::vector<std::string> header = split_csv_line(in.readLine());
        std::string sql = "INSERT INTO " + store::quote_identifier(def.name) + " (";
        std::string values;
        for (std::size_t i = 0; i < header.size(); ++i) {
            sql += (i ? ", " : "") + store::quote_identifier(header[i]);
            values += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        auto insert = db.prepare(sql + ") VALUES (" + values + ")");
        while (!in.atEnd()) {
            QString line = in.readLine();
            if (line.trimmed().isEmpty()) continue;
            auto fields = split_csv_line(line);
            insert.reset();
            for (std::size_t i = 0; i < header.size(); ++i) {
                const store::Column* col = def.column(header[i]);
                std::string v = i < fields.size() ? fields[i] : "";
                if (col && col->type == store::ColumnType::Float)
                    insert.bind(int(i + 1), std::stod(v.empty() ? "0" : v));
                else if (col && col->type == store::ColumnType::Integer)
                    insert.bind(int(i + 1), std::int64_t(std::stoll(v.empty() ? "0" : v)));
                else
                    insert.bind(int(i + 1), v);
            }
            insert.run();
        }
    }
    tx.commit();
}

bool refresh_stale_templates(const std::string& dir) {
    palvor::AppState state;
    state.set_directories(fs::absolute(dir).lexically_normal().string());
    bool stale = false;
    {
        store::Database db(state.templates_db_path(), false);
        for (const store::TableDef& def : store::catalogue()) {
            if (def.template_name.empty() || !db.table_exists(def.template_name)) continue;
            // Only a whole template of an older version (its key there, when it has one; columns
            // missing) is stale; one without its key is damaged, and the start-up check refuses it.
            // The user table has no key: its template counts as whole.
            const auto cols = db.columns(def.template_name);
            bool keyed = def.key.empty();
            for (const auto& c : cols) keyed = keyed || c.pk_order > 0;
            stale = stale || (keyed && cols.size() < def.columns.size());
        }
    }
    if (stale) write_templates(state);
    return stale;
}

void install_data_root(const std::string& dir) {
    palvor::AppState state;
    state.set_directories(fs::absolute(dir).lexically_normal().string());
    for (const char* d : kDirectories) fs::create_directories(fs::path(state.data_root) / d);
    // The books are their user's alone, whatever the umask of the process that installs them.
    fs::permissions(state.data_root, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove);
    write_templates(state);
    install_missing_code_tables(state.tables_db_path());
    write_background(state.data_root + "palvorback.bmp");
    palvor::write_file_atomically(fs::path(state.emptydb_dir) / "updatepalvor.txt", release_descriptor());
}

}  // namespace store
