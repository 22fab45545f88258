#pragma once

#include "database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::backend {

struct Category
{
    std::int64_t id = 0;
    std::string name;
    // Worked out by the query from the rows that name this category as parent, not stored.
    bool hasChildren = false;
};

struct Lesson
{
    std::int64_t id = 0;
    std::string title;
    std::string vimeoId;
    std::string poster; // file name inside the media folder
};

class CatalogueStore
{
public:
    // Also sent to clients as per_page, so the reply and the query's LIMIT cannot drift apart.
    static constexpr std::int64_t pageSize = 10;

    explicit CatalogueStore(Database &db);

    std::vector<Category> topLevel();
    // None when the category does not exist.
    std::optional<std::vector<Category>> children(std::int64_t categoryId);
    // The category's own lessons, then its sub-categories' in tree order. Pages
    // count from 1. None when the category does not exist.
    std::optional<std::vector<Lesson>> lessons(std::int64_t categoryId, std::int64_t page);
    std::vector<Lesson> freeLessons(std::int64_t page);
    std::optional<Lesson> lessonByVimeoId(std::string_view vimeoId);

    bool empty();
    std::int64_t addCategory(std::optional<std::int64_t> parentId, std::string_view name,
                             std::int64_t position);
    void addLesson(std::int64_t categoryId, const Lesson &lesson, bool isFree,
                   std::int64_t position);

private:
    // With no parent given it lists the roots. The caller holds the database lock.
    std::vector<Category> categoriesUnder(std::optional<std::int64_t> parentId);
    bool categoryExists(std::int64_t categoryId);

    // Not owned; the database must outlive the store.
    Database &m_db;
};

} // namespace quorvel::backend
