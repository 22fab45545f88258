/*
 * Fills an empty database from a fixed category tree and the two accounts in the settings. The
 * catalogue and the accounts are tested for emptiness separately, so one can be seeded while the
 * other is kept. The tree is walked depth first with a single lesson counter, from which the video
 * ids and poster names are derived.
 */
#include "seed.h"

#include "secrets.h"

#include <vector>

namespace quorvel::backend {
namespace {

struct Node
{
    const char *name;
    // Lessons placed directly in this category; those of the children are not included.
    int lessons;
    std::vector<Node> children;
};

// Algebra has enough lessons for four pages, Geometry exactly one full page
// (so the next page is empty), Coming Soon none at all.
const std::vector<Node> &tree()
{
    static const std::vector<Node> nodes = {
        {"Mathematics", 0, {{"Algebra", 37, {}}, {"Geometry", 10, {}}, {"Statistics", 4, {}}}},
        {"Languages",
         0,
         {{"English", 0, {{"Grammar", 6, {}}, {"Vocabulary", 5, {}}}}, {"Arabic", 8, {}}}},
        {"Physics", 12, {}},
        {"Programming", 0, {{"C++ Basics", 9, {}}, {"Qt Quick", 3, {}}, {"Coming Soon", 0, {}}}},
    };
    return nodes;
}

constexpr int freeLessonsPerCategory = 2;
constexpr long long firstVimeoId = 824000101;

// lessonNumber is passed by reference through the whole recursion, because vimeo_id is unique
// across all lessons. Positions restart at 1 under each parent.
void addNodes(CatalogueStore &catalogue, const std::vector<Node> &nodes,
              std::optional<std::int64_t> parent, long long &lessonNumber)
{
    std::int64_t position = 0;
    for (const Node &node : nodes) {
        const std::int64_t id = catalogue.addCategory(parent, node.name, ++position);
        for (int i = 1; i <= node.lessons; ++i) {
            Lesson lesson;
            lesson.title = std::string(node.name) + ", lesson " + std::to_string(i);
            // Algebra takes numbers 0 to 36, so the first Geometry lesson is number 37: id
            // 824000138 and, as 37 % 6 is 1, poster-2.jpg.
            lesson.vimeoId = std::to_string(firstVimeoId + lessonNumber);
            lesson.poster = "poster-" + std::to_string(lessonNumber % posterCount + 1) + ".jpg";
            catalogue.addLesson(id, lesson, i <= freeLessonsPerCategory, i);
            ++lessonNumber;
        }
        // The children come after their parent because they need its id.
        addNodes(catalogue, node.children, id, lessonNumber);
    }
}

bool addAccount(AccountStore &accounts, const SeedAccount &seed, bool isAdmin,
                const PasswordCost &cost)
{
    // Hashing comes first, so a failure adds no row for this account.
    const auto hash = hashPassword(seed.password, cost);
    if (!hash)
        return false;
    accounts.createUser(NewUser{seed.name, seed.email, seed.phone, *hash, isAdmin, {}, {}});
    return true;
}

} // namespace

bool seedIfEmpty(CatalogueStore &catalogue, AccountStore &accounts, const Settings &settings)
{
    if (catalogue.empty()) {
        long long lessonNumber = 0;
        addNodes(catalogue, tree(), std::nullopt, lessonNumber);
    }
    if (accounts.userCount() == 0)
        return addAccount(accounts, settings.student, false, settings.passwordCost) &&
               addAccount(accounts, settings.admin, true, settings.passwordCost);
    return true;
}

} // namespace quorvel::backend
