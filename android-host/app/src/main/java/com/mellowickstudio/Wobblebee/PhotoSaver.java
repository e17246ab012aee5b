package com.mellowickstudio.Wobblebee;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * "savePhoto": copies the game's last photo from its writable folder into the device's
 * picture gallery. A missing photo or a gallery that refuses it is logged, never thrown.
 */
public final class PhotoSaver implements Photos {
    public static final String PHOTO_FILE = "GalleryImageName.png";

    /** Where kept photos go (the media store on a phone). */
    public interface Gallery {
        /** A new entry to write the picture into. */
        OutputStream create(String displayName) throws IOException;

        /** The entry is complete: make it visible. */
        void publish() throws IOException;

        /** The entry is incomplete: remove it. */
        void discard();
    }

    private final File writableFolder;
    private final Gallery gallery;
    private final HostLog log;
    private final String namePrefix;

    public PhotoSaver(File writableFolder, Gallery gallery, HostLog log, String namePrefix) {
        this.writableFolder = writableFolder;
        this.gallery = gallery;
        this.log = log;
        this.namePrefix = namePrefix;
    }

    @Override
    public void savePhoto() {
        File photo = new File(writableFolder, PHOTO_FILE);
        if (!photo.isFile()) {
            log.warn("no photo to keep: " + photo + " is missing");
            return;
        }
        String name = namePrefix + "-" + System.currentTimeMillis() + ".png";
        boolean created = false;
        try (InputStream in = new FileInputStream(photo)) {
            try (OutputStream out = gallery.create(name)) {
                created = true;
                byte[] buf = new byte[64 * 1024];
                for (int n = in.read(buf); n >= 0; n = in.read(buf)) out.write(buf, 0, n);
            }
            gallery.publish();
            log.info("photo kept in the gallery as " + name);
        } catch (IOException | RuntimeException e) {
            log.warn("the photo could not be kept: " + e);
            if (created) gallery.discard();
        }
    }
}
