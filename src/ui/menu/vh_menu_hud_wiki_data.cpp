// The catalogue's own table of nine heroes and three artifacts: names, kinds, portraits,
// model captions, statistics and the texts of leads and ability blocks.
#include "ui/menu/vh_menu_hud.h"

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

VhMenuHud::WikiEntry hero(const char* id, const char* name, const char* kind, const char* portrait, const char* model,
                          const char* lead, const std::array<const char*, 6>& stats, const Pairs& blocks) {
    static const char* const LABELS[] = {"Здоровье", "Урон", "Атака", "Крит", "Уклон", "Мана/с"};
    VhMenuHud::WikiEntry e;
    e.id = id;
    e.name = name;
    e.kind = kind;
    e.portrait = QString("portraits/") + portrait;
    e.model = model;
    e.lead = lead;
    for (int i = 0; i < 6; ++i) e.stats.emplace_back(LABELS[i], stats[i]);
    e.blocks = blocks;
    return e;
}

VhMenuHud::WikiEntry artifact(const char* id, const char* name, const char* kind, const char* portrait, const char* lead,
                              const Pairs& stats, const Pairs& blocks) {
    VhMenuHud::WikiEntry e;
    e.id = id;
    e.name = name;
    e.kind = kind;
    e.portrait = QString("abilities/") + portrait;
    e.model = "предмет";
    e.lead = lead;
    e.stats = stats;
    e.blocks = blocks;
    return e;
}

}  // namespace

const std::map<QString, std::vector<VhMenuHud::WikiEntry>>& VhMenuHud::_wiki_catalog() {
    static const std::map<QString, std::vector<WikiEntry>> catalog{
        {"heroes",
         {
             hero("crystal_maiden", "Frost Princess", "Герой · Мороз", "npc_hero_crystal_maiden_png.png", "maiden_volume.glb",
                  "Маг поддержки, который копит холод на врагах и превращает его в контроль и урон.",
                  {"1050", "22", "1.03", "17%", "16%", "12"},
                  {{"КРИОРЕЗОНАНС", "Каждая атака накладывает стак мороза. На 5 стаках цель замедляется на 20% на 3 сек."},
                   {"УКАЗ ЗИМЫ", "Ледяная буря на 4 сек.: 35 урона в секунду всем врагам и +10% урона за каждый стак мороза."}}),
             hero("ursa", "Unleash Bear", "Герой · Уязвимость", "npc_hero_ursa_png.png", "ursa_volume.glb",
                  "Боец ближнего боя: раздирает одну цель, и каждый удар по ней бьёт сильнее.",
                  {"1250", "22", "0.97", "15%", "14%", "9"},
                  {{"FURY SWIPES", "Каждый удар по той же цели добавляет +6 урона. Стаки держатся 6 сек."},
                   {"OVERPOWER", "Следующие 5 атак быстрее на 80%. Стоимость — 100 маны."}}),
             hero("zuus", "Stormforger", "Герой · Маг", "npc_hero_zuus_png.png", "zuus_volume.glb",
                  "Грозовой маг: разряды прыгают между врагами, ульта бьёт всех сразу.",
                  {"1000", "25", "0.90", "15%", "11%", "12"},
                  {{"CHAIN DISCHARGE", "Каждая третья атака — молния, что прыгает на 3 цели по 40 урона."},
                   {"TEMPEST BREAK", "Удар с небес: 220 урона каждому врагу на арене. Стоимость — 100 маны."}}),
             hero("butcher", "Butcher", "Герой · Яд", "butcher_original.png", "butcher_volume.glb",
                  "Живучий мясник: растёт с каждой победой и травит всех, кто рядом.",
                  {"1250", "26", "1.08", "16%", "14%", "10"},
                  {{"FLESH HEAP", "За каждую победу в раунде +25 к здоровью до конца матча."},
                   {"ROT", "Гнилое облако на 5 сек.: 30 урона в секунду и 3 стака яда. Стоимость — 100 маны."}}),
             hero("spinyback", "Spinyback", "Герой · Защита", "npc_hero_bristleback_png.png", "spinyback.glb",
                  "Танк, которого лучше не бить: урон в спину возвращается иглами.",
                  {"1150", "20", "1.05", "17%", "13%", "11"},
                  {{"WARPATH", "Каждое применение способности даёт +8% скорости атаки, до 5 стаков на 8 сек."},
                   {"VISCOUS NASAL GOO", "Липкая слизь: −3 брони и −15% скорости цели на 5 сек. Стоимость — 100 маны."}}),
             hero("nevermore", "Shadow Fiend", "Герой · Ульта", "npc_hero_nevermore_png.png", "nevermore.glb",
                  "Собиратель душ: каждая победа копит силу для разрушительной ульты.",
                  {"1100", "24", "0.90", "18%", "12%", "12"},
                  {{"NECROMASTERY", "За каждую душу +2 урона, не больше 20 душ. Половина теряется при поражении."},
                   {"SHADOWRAZE", "Три взрыва тени по 90 урона и +15 за каждую душу. Стоимость — 100 маны."}}),
             hero("bonelord", "Bone Sovereign", "Герой · Уязвимость", "bonelord.png", "bonelord.glb",
                  "Повелитель костей: жнёт души павших и режет ослабленных врагов.",
                  {"1250", "25", "0.92", "12%", "8%", "11"},
                  {{"SOUL HARVEST", "Враг ниже 30% здоровья получает на 25% больше урона от атак."},
                   {"GRAVEBLADE", "Костяной клинок: 260 урона и 2 сек. оглушения. Стоимость — 100 маны."}}),
             hero("ashenlord", "Ashen Executioner", "Герой · Пепел", "npc_hero_ashenlord_png.png", "ashenlord.glb",
                  "Палач в пепельных латах: держит удар и выжигает всё вокруг.",
                  {"1350", "26", "0.85", "10%", "6%", "9"},
                  {{"EMBER AEGIS", "Каждые 6 сек. щит на 120 единиц; пока он держится, атаки поджигают цель."},
                   {"ASHFALL", "Пепельный дождь на 4 сек.: 45 урона в секунду и −20% лечения. Стоимость — 100 маны."}}),
             hero("tidecaller", "Tidecaller", "Герой · Прилив", "npc_hero_tidecaller_png.png", "tidecaller.glb",
                  "Повелитель волн: тянет врагов в прилив и смывает их силу.",
                  {"1080", "20", "1.00", "16%", "15%", "12"},
                  {{"UNDERTOW", "Каждая четвёртая атака тянет цель: −10% уклонения и 30 урона."},
                   {"TIDEBREAK", "Волна на всю арену: 180 урона и 1.5 сек. оглушения. Стоимость — 100 маны."},
                   {"SHARD", "Прилив бьёт дважды: вторая волна через 2 сек. с половиной урона."}}),
         }},
        {"artifacts",
         {
             artifact("mjollnir", "Mjollnir", "Артефакт · Маг", "mjollnir_png.png",
                      "Молот бури: при использовании бьёт молнией, что прыгает между тремя врагами.",
                      {{"Редкость", "Обычная"}, {"Цена", "100"}, {"Прыжки", "3"}, {"Стиль", "Маг"}, {"Тип", "Актив"}, {"Стак", "Маг"}},
                      {{"Эффект", "Молния на 3 цели по 60 урона; каждый прыжок слабее на 10%."},
                       {"Стиль Маг", "Каждое очко стиля Маг добавляет +8% урона молнии."}}),
             artifact("liquid_fire", "Liquid Fire", "Артефакт · Мороз", "jakiro_liquid_fire_ice.png",
                      "Жидкий лёд: облако стужи по площади, два эффекта сразу.",
                      {{"Редкость", "Обычная"}, {"Цена", "100"}, {"Цели", "Площадь"}, {"Стиль", "Мороз"}, {"Эффекты", "2"}, {"Тип", "Актив"}},
                      {{"Эффект", "Облако на 4 сек.: 25 урона в секунду и 2 стака мороза всем врагам внутри."},
                       {"Стиль Мороз", "Стаки мороза от облака держатся на 2 сек. дольше."}}),
             artifact("wasteland", "Wasteland Guardian", "Артефакт · Легендарный", "wasteland_guardian_ult.png",
                      "Страж пустоши: на 6 секунд превращает ярость в броню и урон по всем врагам.",
                      {{"Редкость", "Легенда"}, {"Цена", "300"}, {"Цели", "Все"}, {"Стиль", "Ярость"}, {"Окно", "6 сек"}, {"Тип", "Ульта"}},
                      {{"Эффект", "6 сек.: +30% урона и удары по всем врагам арены, но лечение вдвое слабее."},
                       {"Стиль Ярость", "Каждый стак ярости продлевает окно на 0.5 сек., до 3 сек."}}),
         }},
    };
    return catalog;
}
