/*
 * Records the heroes, rectangles and highlights it is sent and keeps one actor per slot, without
 * drawing. set_offers and set_picked set picked_mode_ before calling rebuild, which chooses the
 * yaw by it.
 */
#include "ui/draft/null_draft_backdrop.h"

NullDraftBackdrop::NullDraftBackdrop(QGraphicsItem* parent) : DraftBackdrop(parent) {
    setObjectName(QStringLiteral("DraftBackdrop"));
    set_mouse_filter(MouseFilter::Ignore);
}

void NullDraftBackdrop::set_offers(const std::vector<QString>& ids) {
    picked_mode_ = false;
    rebuild(ids);
}

void NullDraftBackdrop::set_picked(const QString& id) {
    picked_mode_ = true;
    rebuild(id.isEmpty() ? std::vector<QString>{} : std::vector<QString>{id});
}

void NullDraftBackdrop::rebuild(const std::vector<QString>& ids) {
    standing_ = ids;
    const int count = static_cast<int>(ids.size());
    // Destroys the actors of slots past the new count, so pointers to them must not be kept; lower
    // slots keep their object.
    for (auto it = actors_.begin(); it != actors_.end();)
        it = it->first >= count ? actors_.erase(it) : std::next(it);
    for (int i = 0; i < count; ++i) {
        auto& actor = actors_[i];
        if (!actor) actor = std::make_unique<Actor>(OFFER_YAW);
        // A new hero starts at the default yaw for the mode. An unchanged hero keeps the yaw it
        // was turned to while offers are shown, but a pick always turns it to PICKED_YAW.
        if (actor->hero_id != ids[i]) {
            actor->hero_id = ids[i];
            actor->set_target_yaw(picked_mode_ ? PICKED_YAW : OFFER_YAW);
        } else if (picked_mode_) {
            actor->set_target_yaw(PICKED_YAW);
        }
    }
}

void NullDraftBackdrop::set_actor_rects(const std::vector<QRectF>& rects, bool picked) {
    rects_ = rects;
    picked_mode_ = picked;
}

void NullDraftBackdrop::reset_actor(int slot) {
    if (Actor* a = actor_at(slot)) a->set_target_yaw(picked_mode_ ? PICKED_YAW : OFFER_YAW);
}

void NullDraftBackdrop::set_highlighted(int slot, bool hot) {
    if (Actor* a = actor_at(slot)) a->highlighted = hot;
}

DraftActor* NullDraftBackdrop::actor(int slot) const { return actor_at(slot); }

NullDraftBackdrop::Actor* NullDraftBackdrop::actor_at(int slot) const {
    const auto it = actors_.find(slot);
    return it == actors_.end() ? nullptr : it->second.get();
}
