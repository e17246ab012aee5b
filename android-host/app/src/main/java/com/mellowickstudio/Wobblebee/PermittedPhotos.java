package com.mellowickstudio.Wobblebee;

/**
 * "savePhoto" where the system asks a grown-up first (Android 6 to 9 need the storage
 * permission at run time to add a picture to the gallery).
 *
 * Step by step: with the permission granted the photo is kept at once. Without it, the
 * first save of the run asks for it; the answer keeps the photo or logs the refusal. A save
 * while the question is open, or after a refusal, asks nothing more and logs why the photo
 * is not kept. It does not ask again in the same run: the system's settings can still allow
 * it, and the next save then keeps the photo.
 */
public final class PermittedPhotos implements Photos {
    /** The system's side: whether the permission is held, and the question to the user. */
    public interface Permission {
        boolean granted();

        /** Asks the user; the answer may come on any thread, later. */
        void request(Answer answer);
    }

    public interface Answer {
        void answered(boolean granted);
    }

    private final Photos photos;
    private final Permission permission;
    private final HostLog log;
    private boolean asked;  // guarded by this

    public PermittedPhotos(Photos photos, Permission permission, HostLog log) {
        this.photos = photos;
        this.permission = permission;
        this.log = log;
    }

    @Override
    public void savePhoto() {
        if (permission.granted()) {
            photos.savePhoto();
            return;
        }
        synchronized (this) {
            if (asked) {
                log.warn("the photo was not kept: the storage permission is not granted (asked once this run)");
                return;
            }
            asked = true;
        }
        log.info("asking for the storage permission to keep the photo");
        permission.request(granted -> {
            if (granted) {
                photos.savePhoto();
            } else {
                log.warn("the photo was not kept: the storage permission was refused");
            }
        });
    }
}
