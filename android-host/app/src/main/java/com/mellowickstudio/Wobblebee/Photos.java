package com.mellowickstudio.Wobblebee;

/** The photo half of the host: keeps the game's last photo where the family can find it. */
public interface Photos {
    /** Keep "GalleryImageName.png" of the game's writable folder; failures are logged, never thrown. */
    void savePhoto();
}
