/*
 * Reads and fills the tree of categories and their lessons. Each public method takes the database
 * lock for its whole unit of work, then prepares, binds and steps its statement. The private
 * helpers expect that lock to be held already; since the mutex is not recursive, a public method
 * must not call another one.
 */
#include "catalogue_store.h"

namespace quorvel::backend {
namespace {

// IS, unlike =, also matches NULL, so one query serves both the top level (NULL parent) and the
// children of a category. The id settles equal positions.
constexpr std::string_view categoryQuery =
    "SELECT c.id, c.name, EXISTS (SELECT 1 FROM categories k WHERE k.parent_id = c.id) "
    "FROM categories c WHERE c.parent_id IS ?1 ORDER BY c.position, c.id";

// A category's lessons are its own followed by those of its sub-categories, at
// any depth, in the tree's order: a sub-category that has children still opens a
// lessons list in the client, and must not show an empty one. Each category's
// path of (position, id) pairs, fixed-width so that text order is tree order,
// keeps the pages stable.
constexpr std::string_view subtreeLessonsQuery =
    "WITH RECURSIVE subtree(id, path) AS ("
    " SELECT ?1, ''"
    " UNION ALL"
    " SELECT c.id, s.path || printf('%020d%020d', c.position, c.id)"
    " FROM categories c JOIN subtree s ON c.parent_id = s.id) "
    "SELECT l.id, l.title, l.vimeo_id, l.poster FROM lessons l JOIN subtree s "
    "ON l.category_id = s.id ORDER BY s.path, l.position, l.id LIMIT ?2 OFFSET ?3";

// Reads columns by number: a query passed here must select id, title, vimeo_id and poster in that
// order.
std::vector<Lesson> readLessons(Statement &query)
{
    std::vector<Lesson> lessons;
    while (query.step())
        lessons.push_back(Lesson{query.integer(0), query.text(1), query.text(2), query.text(3)});
    return lessons;
}

// Pages count from 1: page 1 skips nothing, page 3 skips 20 lessons.
std::int64_t offsetOf(std::int64_t page)
{
    return (page - 1) * CatalogueStore::pageSize;
}

} // namespace

CatalogueStore::CatalogueStore(Database &db) : m_db(db) {}

std::vector<Category> CatalogueStore::categoriesUnder(std::optional<std::int64_t> parentId)
{
    auto query = m_db.prepare(categoryQuery);
    if (parentId)
        query.bind(1, *parentId);
    else
        query.bindNull(1);
    std::vector<Category> categories;
    while (query.step())
        categories.push_back(Category{query.integer(0), query.text(1), query.integer(2) != 0});
    return categories;
}

bool CatalogueStore::categoryExists(std::int64_t categoryId)
{
    auto query = m_db.prepare("SELECT 1 FROM categories WHERE id = ?1");
    query.bind(1, categoryId);
    return query.step();
}

std::vector<Category> CatalogueStore::topLevel()
{
    const auto guard = m_db.lock();
    return categoriesUnder(std::nullopt);
}

std::optional<std::vector<Category>> CatalogueStore::children(std::int64_t categoryId)
{
    const auto guard = m_db.lock();
    // Tells an unknown category (none) from one without children (an empty list).
    if (!categoryExists(categoryId))
        return std::nullopt;
    return categoriesUnder(categoryId);
}

std::optional<std::vector<Lesson>> CatalogueStore::lessons(std::int64_t categoryId,
                                                           std::int64_t page)
{
    const auto guard = m_db.lock();
    if (!categoryExists(categoryId))
        return std::nullopt;
    // The category asked for has the empty path, so its own lessons sort first. Each level below
    // adds 40 digits, and a parent's path, being a prefix of its children's, sorts before them.
    // The zero padding puts position 9 before 10, which plain text order would reverse. A page
    // past the end gives an empty list, not none.
    auto query = m_db.prepare(subtreeLessonsQuery);
    query.bind(1, categoryId).bind(2, pageSize).bind(3, offsetOf(page));
    return readLessons(query);
}

std::vector<Lesson> CatalogueStore::freeLessons(std::int64_t page)
{
    const auto guard = m_db.lock();
    auto query = m_db.prepare("SELECT id, title, vimeo_id, poster FROM lessons WHERE is_free = 1 "
                              "ORDER BY id LIMIT ?1 OFFSET ?2");
    query.bind(1, pageSize).bind(2, offsetOf(page));
    return readLessons(query);
}

std::optional<Lesson> CatalogueStore::lessonByVimeoId(std::string_view vimeoId)
{
    const auto guard = m_db.lock();
    auto query =
        m_db.prepare("SELECT id, title, vimeo_id, poster FROM lessons WHERE vimeo_id = ?1");
    query.bind(1, vimeoId);
    auto found = readLessons(query);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

bool CatalogueStore::empty()
{
    const auto guard = m_db.lock();
    // This yields exactly one row, 0 or 1, even for an empty table. Only categories count; lessons
    // are not looked at.
    auto query = m_db.prepare("SELECT NOT EXISTS (SELECT 1 FROM categories)");
    query.step();
    return query.integer(0) != 0;
}

std::int64_t CatalogueStore::addCategory(std::optional<std::int64_t> parentId,
                                         std::string_view name, std::int64_t position)
{
    const auto guard = m_db.lock();
    auto insert =
        m_db.prepare("INSERT INTO categories (parent_id, name, position) VALUES (?1, ?2, ?3)");
    if (parentId)
        insert.bind(1, *parentId);
    else
        insert.bindNull(1);
    insert.bind(2, name).bind(3, position).run();
    // Read under the same lock as the insert: the connection is shared, and another thread's
    // insert would change this value.
    return m_db.lastInsertId();
}

void CatalogueStore::addLesson(std::int64_t categoryId, const Lesson &lesson, bool isFree,
                               std::int64_t position)
{
    const auto guard = m_db.lock();
    // lesson.id is not used; the new row gets its id from the database. The 1 stored for a free
    // lesson is what freeLessons() filters on.
    m_db.prepare("INSERT INTO lessons (category_id, title, vimeo_id, poster, is_free, position) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, categoryId)
        .bind(2, lesson.title)
        .bind(3, lesson.vimeoId)
        .bind(4, lesson.poster)
        .bind(5, std::int64_t{isFree ? 1 : 0})
        .bind(6, position)
        .run();
}

} // namespace quorvel::backend
